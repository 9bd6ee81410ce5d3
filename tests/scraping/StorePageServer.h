#pragma once
// A store-page server on 127.0.0.1 (a free port) with scripted answers per path; it runs on
// its own thread so that the client under test can use the real network stack.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <memory>

class StorePageServer
{
public:
    StorePageServer();
    ~StorePageServer();
    StorePageServer(const StorePageServer &) = delete;
    StorePageServer &operator=(const StorePageServer &) = delete;

    // Serves body at path (without the query) with that status and content type.
    void page(const QString &path, QByteArray body, int status = 200,
              const QString &contentType = QStringLiteral("text/html; charset=utf-8"));
    // Answers path with a 302 to location.
    void redirect(const QString &path, const QString &location);
    // Answers path only when the server is torn down: a page that never arrives.
    void hang(const QString &path);

    QUrl url(const QString &pathAndQuery) const;
    int requestCount() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

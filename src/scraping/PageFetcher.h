#pragma once
// Loads one web page for scraping. Only http and https addresses are requested (also across
// redirects), the body is bounded in size and the whole transfer in time, and any status is
// handed back so that the caller can tell "not 200" apart from a failed transfer.
// Failures (transport, time-out, size, refused address) throw std::runtime_error.
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;

class PageFetcher : public QObject
{
    Q_OBJECT
public:
    struct Page
    {
        int status = 0;
        QByteArray body;
        QString contentType;

        // The body decoded by the charset of the Content-Type, else by the page's own BOM or
        // <meta charset>, else as UTF-8.
        QString text() const;
    };

    static constexpr qint64 defaultMaxBytes = 5 * 1024 * 1024;
    static constexpr int defaultTimeoutMs = 30'000;

    explicit PageFetcher(QObject *parent = nullptr);
    ~PageFetcher() override;

    // The process-wide fetcher.
    static PageFetcher &shared();

    void setMaxBytes(qint64 bytes) { m_maxBytes = bytes; }
    qint64 maxBytes() const { return m_maxBytes; }
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    int timeoutMs() const { return m_timeoutMs; }

    // An absolute http or https address with a host.
    static bool isWebAddress(const QUrl &url);

    QCoro::Task<Page> get(QUrl url);

private:
    QNetworkAccessManager *m_manager;
    qint64 m_maxBytes = defaultMaxBytes;
    int m_timeoutMs = defaultTimeoutMs;
};

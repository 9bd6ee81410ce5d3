#pragma once
// A scripted backend for tests: a real HTTP server on 127.0.0.1 (a free port, its own threads)
// that answers each path with the reply you script and records every request it receives.
// It never blocks the Qt event loop, so request functions under test run normally.
//
//   FakeBackend backend;
//   Settings s = Settings::defaults(); s.baseUrl = backend.baseUrl(); Settings::setCurrent(s);
//   backend.on("/login", FakeBackend::envelope(200, Json{{"token", "t0k"}}));
//   backend.onceOn("/get_user", {.status = 500, .body = "oops"}); // next request only
//   ... run the code under test (QCoro::waitFor, QTRY_VERIFY, ...)
//   QCOMPARE(backend.requestsTo("/login").size(), 1);
//   QCOMPARE(backend.lastRequest("/login").json()["password"], "...");
//
// A path without a scripted reply is answered with 404 and {"error": "no reply scripted"}.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>

#include "common/Json.h"

class FakeBackend
{
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    struct Reply
    {
        int status = 200;
        QByteArray body = {};
        QByteArray contentType = "application/json"; // empty: no Content-Type header at all
        Headers headers = {};                        // extra headers ("Location", ...)
        int delayMs = 0;      // wait before answering; a destroyed backend stops waiting
        bool chunked = false; // send without Content-Length
    };

    struct Request
    {
        QString method;
        QString path;
        Headers headers; // as received, sorted by name
        QByteArray body; // raw bytes

        bool hasHeader(const QByteArray &name) const; // case-insensitive
        QByteArray header(const QByteArray &name) const;
        // The body parsed as JSON (null when it is empty or not JSON).
        Json json() const;
    };

    FakeBackend();
    ~FakeBackend();
    FakeBackend(const FakeBackend &) = delete;
    FakeBackend &operator=(const FakeBackend &) = delete;

    int port() const;
    // "http://127.0.0.1:<port>", no trailing slash.
    QString baseUrl() const;

    // Every request to path gets this reply (replaces an earlier script for the path).
    void on(const QString &path, Reply reply);
    // The next request to path gets this reply; queued replies go before the one of on().
    void onceOn(const QString &path, Reply reply);

    // A JSON body.
    static Reply json(const Json &body, int status = 200);
    // The backend's envelope {"status": ..., "code": code, "msg": msg}.
    static Reply envelope(qint64 code, const Json &msg, int status = 200);

    QList<Request> requests() const;
    QList<Request> requestsTo(const QString &path) const;
    // The last request to path (an empty Request when there was none).
    Request lastRequest(const QString &path) const;
    void clearRequests();
    // Processes Qt events until at least count requests were recorded or the time is up.
    bool waitForRequests(int count, int timeoutMs = 5000) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

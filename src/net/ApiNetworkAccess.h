#pragma once
// The network access manager of the backend API: one per run, on the UI thread.
// Requests never follow a redirect to another origin, are never cached, give up when the whole
// request takes longer than its time-out, and refuse response bodies above a size limit as
// soon as the limit is passed (the network thread may have read further ahead by then).
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <optional>

class QNetworkAccessManager;

// What came back from one API request, before any interpretation.
struct ApiReply
{
    enum class Outcome { Received, TransportError, TimedOut, TooLarge };
    Outcome outcome = Outcome::TransportError;
    QString errorText;      // for every outcome but Received
    int status = 0;         // HTTP status when Received
    QByteArray contentType; // raw "Content-Type" of the response
    QByteArray body;
};

class ApiNetworkAccess
{
public:
    static constexpr qint64 defaultMaxBodyBytes = qint64(64) * 1024 * 1024;
    // The whole request, from sending to the last byte of the answer.
    static constexpr int defaultTransferTimeoutMs = 60'000;

    static ApiNetworkAccess &instance();

    QNetworkAccessManager *manager();

    // Tests shorten these; 0 or less restores the default.
    void setTransferTimeoutMs(int ms);
    int transferTimeoutMs() const { return m_timeoutMs; }
    void setMaxBodyBytes(qint64 bytes);
    qint64 maxBodyBytes() const { return m_maxBodyBytes; }

    using Headers = QList<QPair<QByteArray, QByteArray>>;
    // POSTs to url with exactly these headers and, when given, this body. Never throws.
    QCoro::Task<ApiReply> post(QUrl url, Headers headers, std::optional<QByteArray> body);

private:
    ApiNetworkAccess() = default;
    QPointer<QNetworkAccessManager> m_manager;
    int m_timeoutMs = defaultTransferTimeoutMs;
    qint64 m_maxBodyBytes = defaultMaxBodyBytes;
};

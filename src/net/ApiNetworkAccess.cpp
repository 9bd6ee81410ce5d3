/*
 * Sends the backend's POST requests through one lazily made QNetworkAccessManager and turns each
 * into an ApiReply without throwing. post checks the address and builds an uncached same-origin
 * request. It guards the reply three ways: the announced Content-Length, the bytes read so far,
 * and a single-shot deadline timer. Once the reply finishes, flags shared with those handlers
 * choose TooLarge, Received, TimedOut or TransportError, checked in that order.
 */
#include "net/ApiNetworkAccess.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>

#include "common/StartupTrace.h"
#include "net/ReplyFinished.h"

namespace {

struct DeleteLater
{
    void operator()(QNetworkReply *reply) const
    {
        if (reply)
            reply->deleteLater();
    }
};

} // namespace

ApiNetworkAccess &ApiNetworkAccess::instance()
{
    static ApiNetworkAccess access;
    return access;
}

QNetworkAccessManager *ApiNetworkAccess::manager()
{
    if (!m_manager) {
        // Owned by the application so that it goes away with the event loop it belongs to.
        m_manager = new QNetworkAccessManager(QCoreApplication::instance());
        m_manager->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
        m_manager->setCache(nullptr);
    }
    return m_manager;
}

void ApiNetworkAccess::setTransferTimeoutMs(int ms)
{
    // Example: 0 or -5 restores 60000 ms.
    m_timeoutMs = ms > 0 ? ms : defaultTransferTimeoutMs;
}

void ApiNetworkAccess::setMaxBodyBytes(qint64 bytes)
{
    m_maxBodyBytes = bytes > 0 ? bytes : defaultMaxBodyBytes;
}

QCoro::Task<ApiReply> ApiNetworkAccess::post(QUrl url, Headers headers, std::optional<QByteArray> body)
{
    ApiReply result;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || url.host().isEmpty()) {
        // RemoveUserInfo keeps any user name and password out of the message.
        result.errorText = QStringLiteral("The backend address is not an http or https address: ")
            + url.toDisplayString(QUrl::RemoveUserInfo);
        co_return result;
    }

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(m_timeoutMs);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);

    // Copied once, so a later setMaxBodyBytes does not change the limit of a request already sent.
    const qint64 limit = m_maxBodyBytes;
    if (StartupTrace::enabled())
        StartupTrace::mark(("send " + url.path().toUtf8()).constData());
    // The reply goes to deleteLater at every co_return.
    std::unique_ptr<QNetworkReply, DeleteLater> reply(
        manager()->sendCustomRequest(request, QByteArrayLiteral("POST"), body.value_or(QByteArray())));

    // Read as data arrives so that the limit holds for the decoded bytes too, whatever the
    // transfer encoding or a missing Content-Length.
    auto received = std::make_shared<QByteArray>();
    // Held in a shared_ptr, so both the handlers owned by the reply and the coroutine read the
    // same flag.
    auto tooLarge = std::make_shared<bool>(false);
    QNetworkReply *raw = reply.get();
    QObject::connect(raw, &QNetworkReply::metaDataChanged, raw, [raw, limit, tooLarge] {
        const QVariant length = raw->header(QNetworkRequest::ContentLengthHeader);
        // Acts once. Example: with the 64 MiB limit (67108864 bytes), a Content-Length of 70000000
        // aborts before any body arrives.
        if (length.isValid() && length.toLongLong() > limit && !*tooLarge) {
            *tooLarge = true;
            abortSoon(raw);
        }
    });
    QObject::connect(raw, &QNetworkReply::readyRead, raw, [raw, limit, received, tooLarge] {
        if (*tooLarge)
            return;
        received->append(raw->readAll());
        if (received->size() > limit) {
            *tooLarge = true;
            // The refused bytes are dropped at once rather than held until the coroutine resumes.
            received->clear();
            abortSoon(raw);
        }
    });

    // A deadline for the whole request: the transfer time-out alone restarts with every byte,
    // so a backend dripping its answer would hold the caller for ever.
    auto timedOut = std::make_shared<bool>(false);
    // Parented to the reply, so the timer is deleted with it.
    auto *deadline = new QTimer(raw);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, raw, [raw, timedOut] {
        *timedOut = true;
        // timedOut is set before the abort so that the status check below rejects any partial
        // answer.
        raw->abort();
    });
    deadline->start(m_timeoutMs);

    co_await ReplyFinished(raw);
    // Stopped so that no late tick aborts a reply that has already finished.
    deadline->stop();
    if (StartupTrace::enabled())
        StartupTrace::mark(("answer " + url.path().toUtf8()).constData());

    // Checked before the error code, because the size abort also leaves an error on the reply.
    if (*tooLarge) {
        result.outcome = ApiReply::Outcome::TooLarge;
        result.errorText = QStringLiteral("The response body is larger than %1 bytes and was refused")
                               .arg(limit);
        co_return result;
    }
    const QNetworkReply::NetworkError error = raw->error();
    const QVariant status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // An HTTP error status is a response like any other: the caller decides what it accepts.
    // Errors below the proxy range are network-layer failures (refused, TLS, redirects, time-out).
    if (!*timedOut && status.isValid()
        && (error == QNetworkReply::NoError || int(error) >= int(QNetworkReply::ContentAccessDenied))) {
        // Takes the bytes readyRead had not yet read, then checks the limit again on the total.
        received->append(raw->readAll());
        if (received->size() > limit) {
            result.outcome = ApiReply::Outcome::TooLarge;
            result.errorText = QStringLiteral("The response body is larger than %1 bytes and was refused")
                                   .arg(limit);
            co_return result;
        }
        result.outcome = ApiReply::Outcome::Received;
        result.status = status.toInt();
        result.contentType = raw->rawHeader("Content-Type");
        result.body = std::move(*received);
        co_return result;
    }
    // Example: a deadline of 60000 ms is reported as "60 seconds".
    if (*timedOut || error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError) {
        result.outcome = ApiReply::Outcome::TimedOut;
        result.errorText = QStringLiteral("No answer from the backend within %1 seconds")
                               .arg(double(m_timeoutMs) / 1000.0);
        co_return result;
    }
    // Any other failure, such as a refused connection or a TLS error, keeps Qt's own error text.
    result.outcome = ApiReply::Outcome::TransportError;
    result.errorText = raw->errorString();
    co_return result;
}

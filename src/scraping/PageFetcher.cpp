/*
 * Loads one page through a QNetworkAccessManager while three guards watch the reply: each redirect
 * hop, the byte count and a deadline for the whole transfer. A guard that trips records its reason
 * in a shared Stop value and calls abortSoon or abort. Once the reply is awaited, that reason is
 * thrown first, then transport failures and a missing status. Only after all of these checks is a
 * Page with its status, body and content type returned. Page::text later turns that body into
 * text.
 */
#include "scraping/PageFetcher.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>
#include <memory>
#include <stdexcept>

#include "net/ReplyFinished.h"

namespace {

// The reply is freed through deleteLater, so it is released from the event loop and not in the
// middle of its own signal handling. It also goes away on every throw out of get().
struct PageReplyDeleter
{
    void operator()(QNetworkReply *reply) const
    {
        if (reply)
            reply->deleteLater();
    }
};

// Why the transfer was cut short. None means the reply ended by itself.
enum class Stop { None, TooLarge, TimedOut, BadRedirect };

[[noreturn]] void fail(const QString &text)
{
    throw std::runtime_error(text.toStdString());
}

// Takes the charset from the parameters that follow the media type, quotes removed. For example,
// "text/html; charset=\"ISO-8859-1\"" gives ISO-8859-1. The result is empty when there is no
// charset parameter.
QByteArray charsetOf(const QString &contentType)
{
    const QStringList parts = contentType.split(QLatin1Char(';'));
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString part = parts.at(i).trimmed();
        if (part.startsWith(QLatin1String("charset="), Qt::CaseInsensitive)) {
            QString value = part.mid(8).trimmed();
            if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
                value = value.mid(1, value.size() - 2);
            return value.toLatin1();
        }
    }
    return {};
}

} // namespace

QString PageFetcher::Page::text() const
{
    const QByteArray charset = charsetOf(contentType);
    if (!charset.isEmpty()) {
        // An unknown charset name gives an invalid decoder, and the code then falls back to
        // sniffing the body.
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            return decoder.decode(body);
    }
    QStringDecoder decoder = QStringDecoder::decoderForHtml(body);
    if (decoder.isValid())
        return decoder.decode(body);
    return QString::fromUtf8(body);
}

PageFetcher::PageFetcher(QObject *parent) : QObject(parent), m_manager(new QNetworkAccessManager(this))
{
    // The reply is owned by the unique_ptr in get(), so the manager must not delete it as well.
    m_manager->setAutoDeleteReplies(false);
}

PageFetcher::~PageFetcher() = default;

PageFetcher &PageFetcher::shared()
{
    // Allocated once and never deleted.
    static PageFetcher *fetcher = new PageFetcher;
    return *fetcher;
}

bool PageFetcher::isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QCoro::Task<PageFetcher::Page> PageFetcher::get(QUrl url)
{
    if (!isWebAddress(url))
        fail(QStringLiteral("not an http or https address: ") + url.toDisplayString());

    QNetworkRequest request(url);
    // Every hop is checked: a redirect must not lead to a local file or another scheme.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);

    // Copied before the first suspension, so the transfer and its error messages use the limits as
    // they were at the start.
    const qint64 limit = m_maxBytes;
    const int timeoutMs = m_timeoutMs;
    std::unique_ptr<QNetworkReply, PageReplyDeleter> reply(m_manager->get(request));
    QNetworkReply *raw = reply.get();
    // Shared by the signal handlers and this coroutine, which reads it after the reply finishes.
    auto stop = std::make_shared<Stop>(Stop::None);

    // Under the user-verified policy, a hop is followed only when redirectAllowed is emitted for
    // it.
    connect(raw, &QNetworkReply::redirected, raw, [raw, stop](const QUrl &target) {
        if (isWebAddress(target)) {
            Q_EMIT raw->redirectAllowed();
        } else {
            *stop = Stop::BadRedirect;
            abortSoon(raw);
        }
    });
    connect(raw, &QNetworkReply::downloadProgress, raw,
            [raw, limit, stop](qint64 received, qint64 total) {
                // total is -1 while the length is unknown. When the server announces a length,
                // total already stops an oversized page before its body arrives.
                if (received > limit || total > limit) {
                    *stop = Stop::TooLarge;
                    abortSoon(raw);
                }
            });
    // A deadline for the whole transfer: a transfer timeout alone restarts with every byte,
    // so a server dripping data could hold the page open for ever.
    auto *deadline = new QTimer(raw);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, raw, [raw, stop] {
        *stop = Stop::TimedOut;
        raw->abort();
    });
    deadline->start(timeoutMs);

    co_await ReplyFinished(raw);
    deadline->stop();

    // Each fail throws, so no case falls through into the next.
    switch (*stop) {
    case Stop::TooLarge:
        fail(QStringLiteral("page larger than %1 bytes").arg(limit));
    case Stop::TimedOut:
        fail(QStringLiteral("no complete answer within %1 s").arg(timeoutMs / 1000.0));
    case Stop::BadRedirect:
        fail(QStringLiteral("redirected to an address that is not http or https"));
    case Stop::None:
        break;
    }
    // Codes below 200 are transport, redirect and proxy failures (a body cut short among them);
    // the content and server codes above come with a status and a complete answer.
    const QNetworkReply::NetworkError error = raw->error();
    if (error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied)
        fail(raw->errorString());
    const QVariant status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // With no status attribute there was no HTTP answer at all.
    if (!status.isValid())
        fail(raw->errorString());

    Page page;
    page.status = status.toInt();
    // A redirect the network stack refused to follow (to file: and the like) is a failure,
    // not a page with status 3xx.
    if (page.status >= 300 && page.status < 400 && error != QNetworkReply::NoError)
        fail(QStringLiteral("redirect not followed: ") + raw->errorString());
    page.body = raw->readAll();
    // A final check on the bytes actually read, independent of the progress signals.
    if (page.body.size() > limit)
        fail(QStringLiteral("page larger than %1 bytes").arg(limit));
    page.contentType = raw->header(QNetworkRequest::ContentTypeHeader).toString();
    co_return page;
}

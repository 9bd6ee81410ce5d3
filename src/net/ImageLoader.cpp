/*
 * Downloads images over http or https through its own QNetworkAccessManager, with a disk cache of
 * at most 200 MiB. fetch prefers the cache, checks every redirect target and aborts on size. It
 * throws LoadFailure for a bad address, a refused redirect, an oversize body, a network error or a
 * status outside 200–299. Otherwise it returns the body, the content type and the final URL.
 */
#include "net/ImageLoader.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStandardPaths>
#include <memory>

#include "net/LoadFailure.h"
#include "net/ReplyFinished.h"

namespace {

struct LaterDeleter
{
    void operator()(QNetworkReply *reply) const
    {
        if (reply)
            reply->deleteLater();
    }
};

bool isWebScheme(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace

ImageLoader::ImageLoader(QObject *parent)
    : QObject(parent), m_manager(new QNetworkAccessManager(this)), m_cache(new QNetworkDiskCache(this))
{
    // The default is an "images" folder under the platform cache location; setCacheDirectory
    // changes it.
    m_cache->setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                               + QStringLiteral("/images"));
    m_cache->setMaximumCacheSize(200LL * 1024 * 1024);
    m_manager->setCache(m_cache);
    // Each reply stays alive until fetch's deleter calls deleteLater, so it can still be read
    // after it finishes.
    m_manager->setAutoDeleteReplies(false);
}

ImageLoader::~ImageLoader() = default;

ImageLoader &ImageLoader::instance()
{
    static ImageLoader *loader = new ImageLoader;
    return *loader;
}

void ImageLoader::setCacheDirectory(const QString &path)
{
    m_cache->setCacheDirectory(path);
}

QString ImageLoader::cacheDirectory() const
{
    return m_cache->cacheDirectory();
}

bool ImageLoader::isCached(const QUrl &url) const
{
    // Answers from the cache's metadata alone, without a network request.
    return m_cache->metaData(url).isValid();
}

bool ImageLoader::isLoadable(const QUrl &url)
{
    return url.isValid() && isWebScheme(url) && !url.host().isEmpty();
}

QCoro::Task<ImageLoader::Resource> ImageLoader::fetch(QUrl url)
{
    if (!isLoadable(url))
        throw LoadFailure(QStringLiteral("Not a web address: ") + url.toDisplayString());

    QNetworkRequest request(url);
    request.setTransferTimeout(m_timeoutMs);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    // Every hop is checked: a redirect must not lead to a local file or a scheme we do not speak.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    // With the user-verified policy, each hop waits for redirectAllowed; a sixth redirect fails
    // the reply.
    request.setMaximumRedirectsAllowed(5);

    const qint64 limit = m_maxBytes;
    std::unique_ptr<QNetworkReply, LaterDeleter> reply(m_manager->get(request));
    QNetworkReply *raw = reply.get();
    auto tooLarge = std::make_shared<bool>(false);
    auto badRedirect = std::make_shared<bool>(false);
    connect(raw, &QNetworkReply::redirected, raw, [raw, badRedirect](const QUrl &target) {
        if (isWebScheme(target) && !target.host().isEmpty()) {
            // Example: a hop from http to https is followed, and a hop to a file URL is refused.
            Q_EMIT raw->redirectAllowed();
        } else {
            *badRedirect = true;
            abortSoon(raw);
        }
    });
    connect(raw, &QNetworkReply::downloadProgress, raw, [raw, limit, tooLarge](qint64 received, qint64 total) {
        // total is -1 when the size is unknown, so only received counts then.
        if (received > limit || total > limit) {
            *tooLarge = true;
            abortSoon(raw);
        }
    });

    co_await ReplyFinished(raw);

    if (*tooLarge)
        throw LoadFailure(QStringLiteral("Too large: ") + url.toDisplayString());
    if (*badRedirect)
        throw LoadFailure(QStringLiteral("Redirected away from the web: ") + url.toDisplayString());
    if (raw->error() != QNetworkReply::NoError)
        throw LoadFailure(raw->errorString());
    const int status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Only 200–299 pass; a reply without a status reads as 0 and passes too.
    if (status != 0 && (status < 200 || status >= 300))
        throw LoadFailure(QStringLiteral("HTTP status %1: ").arg(status) + url.toDisplayString());

    Resource resource;
    resource.body = raw->readAll();
    // A final check on the bytes actually read.
    if (resource.body.size() > limit)
        throw LoadFailure(QStringLiteral("Too large: ") + url.toDisplayString());
    resource.contentType = raw->header(QNetworkRequest::ContentTypeHeader).toString();
    // The URL reached after any redirects.
    resource.url = raw->url();
    co_return resource;
}

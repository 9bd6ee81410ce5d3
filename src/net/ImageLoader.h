#pragma once
// The shared loader of network pictures and store pages: one network access manager with a
// disk cache. It returns bytes only (decoding is the caller's business), requests nothing but
// http and https, bounds the size and the time of every transfer, and throws LoadFailure.
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkDiskCache;

class ImageLoader : public QObject
{
    Q_OBJECT
public:
    struct Resource
    {
        QByteArray body;
        QString contentType;
        QUrl url; // after redirects
    };

    static constexpr qint64 defaultMaxBytes = 16 * 1024 * 1024;
    static constexpr int defaultTimeoutMs = 30'000;

    explicit ImageLoader(QObject *parent = nullptr);
    ~ImageLoader() override;

    // The process-wide loader, caching under the platform's cache location.
    static ImageLoader &instance();

    void setCacheDirectory(const QString &path);
    QString cacheDirectory() const;
    void setMaxBytes(qint64 bytes) { m_maxBytes = bytes; }
    qint64 maxBytes() const { return m_maxBytes; }
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

    // Only absolute http and https addresses with a host are ever requested.
    static bool isLoadable(const QUrl &url);

    QCoro::Task<Resource> fetch(QUrl url);
    // Whether the disk cache holds the address.
    bool isCached(const QUrl &url) const;

private:
    QNetworkAccessManager *m_manager;
    QNetworkDiskCache *m_cache;
    qint64 m_maxBytes = defaultMaxBytes;
    int m_timeoutMs = defaultTimeoutMs;
};

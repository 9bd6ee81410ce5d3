/*
 * Fetches through ImageLoader from a loopback HTTP server that gives one fixed reply, counting the
 * requests it answers. The tests check that a fetch returns the body intact and fills the on-disk
 * cache for that address only. They also check that addresses other than web ones are refused by
 * both the static check and the fetch, and that an over-limit body or an error status ends in a
 * failure text. failureOf turns each fetch outcome into a string, where empty means success.
 */
#include <QBuffer>
#include <QDateTime>
#include <QLocale>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "TaskRunner.h"
#include "TempDataDir.h"
#include "TestRegistry.h"
#include "net/ImageLoader.h"
#include "net/LoadFailure.h"

namespace {

// A one-file web server on loopback: answers every request with the same reply.
class TinyServer : public QObject
{
public:
    QByteArray status = "200 OK";
    QByteArray body;
    QByteArray extraHeaders;
    int requests = 0;

    TinyServer()
    {
        // No port is given, so the system picks a free one, and url() reads it back.
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // Waits until the blank line that ends the headers has arrived before
                    // answering. The request body is never read.
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    ++requests;
                    // Content-Length is taken from the body, and the connection closes after one
                    // reply, so each fetch needs its own connection.
                    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: image/png\r\nContent-Length: "
                                  + QByteArray::number(body.size()) + "\r\n" + extraHeaders + "Connection: close\r\n\r\n"
                                  + body);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QUrl url(const QString &path = QStringLiteral("/files/images/a.png")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    void close() { m_server.close(); }

private:
    QTcpServer m_server;
};

QByteArray smallPng()
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The failure text, or "" when the fetch worked.
QString failureOf(ImageLoader &loader, const QUrl &url, QByteArray *body = nullptr)
{
    // If the task did not finish, the result is "never finished", so an expected empty string
    // fails with a readable message.
    auto outcome = runTask(loader.fetch(url));
    if (!outcome.done)
        return QStringLiteral("never finished");
    if (outcome.value && body)
        *body = outcome.value->body;
    return outcome.error;
}

} // namespace

class ImageLoaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadsAndCachesOnDisk()
    {
        TempDataDir cache;
        ImageLoader loader;
        loader.setCacheDirectory(cache.path());
        TinyServer server;
        server.body = smallPng();
        // The reply stays fresh for an hour from the current time. The C locale keeps day and
        // month names in English, as an HTTP date needs.
        server.extraHeaders = "Cache-Control: max-age=3600\r\nDate: "
                              + QLocale::c().toString(QDateTime::currentDateTimeUtc(), u"ddd, dd MMM yyyy hh:mm:ss 'GMT'").toLatin1()
                              + "\r\n";
        QByteArray body;
        QCOMPARE(failureOf(loader, server.url(), &body), QString());
        QCOMPARE(body, server.body);
        QImage decoded;
        QVERIFY(decoded.loadFromData(body));
        QCOMPARE(decoded.size(), QSize(4, 3));
        // The cache is keyed by the full address, so another path on the same server is not
        // cached.
        QVERIFY(!loader.isCached(server.url(QStringLiteral("/other.png"))));
        QVERIFY(loader.isCached(server.url()));
        // Exactly one request reached the server during the fetch.
        QCOMPARE(server.requests, 1);
    }

    void refusesWhatIsNotAWebAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("file") << "file:///etc/hostname";
        QTest::newRow("resource") << "qrc:/assets/logo/logo.png";
        QTest::newRow("data") << "data:image/png;base64,AAAA";
        QTest::newRow("relative") << "assets/section/card_1.png";
        QTest::newRow("no host") << "http:///x.png";
    }
    void refusesWhatIsNotAWebAddress()
    {
        QFETCH(QString, address);
        ImageLoader loader;
        QVERIFY(!ImageLoader::isLoadable(QUrl(address)));
        // The fetch itself also refuses, and returns a failure text.
        QVERIFY(!failureOf(loader, QUrl(address)).isEmpty());
    }

    void failsOnErrorsAndOversizedBodies()
    {
        TempDataDir cache;
        ImageLoader loader;
        loader.setCacheDirectory(cache.path());
        TinyServer server;
        server.body = QByteArray(5000, 'x');
        // A 1000-byte limit against the 5000-byte body must fail with a message that starts "Too
        // large".
        loader.setMaxBytes(1000);
        QVERIFY(failureOf(loader, server.url(QStringLiteral("/big"))).startsWith(QStringLiteral("Too large")));
        // The default limit is restored, so the next failure comes from the 404 status and not
        // from size.
        loader.setMaxBytes(ImageLoader::defaultMaxBytes);
        server.status = "404 Not Found";
        server.body = "nope";
        QVERIFY(!failureOf(loader, server.url(QStringLiteral("/missing"))).isEmpty());
    }
};

QUILLET_TEST(ImageLoaderTest)
#include "ImageLoaderTest.moc"

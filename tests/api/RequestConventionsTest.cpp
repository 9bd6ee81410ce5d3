// Transport, status and decoding failures of the request layer, against real sockets.
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include "ApiTestSupport.h"
#include "FakeBackend.h"
#include "TestRegistry.h"
#include "api/ApiRequest.h"
#include "api/AccountApi.h"
#include "api/AdminApi.h"
#include "common/Console.h"

// Each slot sends real requests to a local FakeBackend or socket and checks the RequestFailure
// kind and text, or the decoded value on success.
class RequestConventionsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesBodyByCharset_data();
    void decodesBodyByCharset();
    void refusesUndecodableBodies_data();
    void refusesUndecodableBodies();
    void transportFailures();
    void refusesBodiesOverTheLimit_data();
    void refusesBodiesOverTheLimit();
    void refusesSelfSignedCertificate();
    void redirectsStayOnTheOrigin();
    void refusesBeforeSending_data();
    void refusesBeforeSending();
};

void RequestConventionsTest::decodesBodyByCharset_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("msg");

    // "é" as UTF-8 is two bytes; read as Latin-1 they are two characters.
    QTest::newRow("utf-8 named") << QByteArray("application/json; charset=utf-8")
                                 << QByteArray("{\"msg\":\"caf\xc3\xa9\"}") << QStringLiteral("caf\u00e9");
    QTest::newRow("no charset reads Latin-1")
        << QByteArray("application/json") << QByteArray("{\"msg\":\"caf\xc3\xa9\"}") << QStringLiteral("caf\u00c3\u00a9");
    QTest::newRow("latin-1 named") << QByteArray("application/json; charset=ISO-8859-1")
                                   << QByteArray("{\"msg\":\"caf\xe9\"}") << QStringLiteral("caf\u00e9");
    // A quoted, upper-case charset name decodes the same as the plain "utf-8" row.
    QTest::newRow("quoted charset") << QByteArray("application/json; charset=\"UTF-8\"")
                                    << QByteArray("{\"msg\":\"caf\xc3\xa9\"}") << QStringLiteral("caf\u00e9");
}

// Serves the row's bytes on /get_version and requires success, with the msg member decoded to the
// expected string.
void RequestConventionsTest::decodesBodyByCharset()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QString, msg);
    FakeBackend backend;
    ScopedTestSettings settings(backend.baseUrl());
    FakeBackend::Reply reply;
    reply.body = body;
    reply.contentType = contentType;
    backend.on(QStringLiteral("/get_version"), reply);

    Console::Capture console;
    const RequestOutcome out = runRequest(AccountApi().getVersion(QStringLiteral("tok")));
    // On failure, the failure text is printed to show why the request did not succeed.
    QVERIFY2(out.value, out.failure ? qPrintable(out.failure->text()) : "");
    QCOMPARE(QString::fromStdString((*out.value)["msg"].get<std::string>()), msg);
}

// cause is only a prefix following the caller's lead-in. For the "not JSON: " rows, the parser
// detail after it is not pinned.
void RequestConventionsTest::refusesUndecodableBodies_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("cause");

    QTest::newRow("empty") << QByteArray("application/json") << QByteArray()
                           << QStringLiteral("The response body is not JSON: ");
    QTest::newRow("not json") << QByteArray("text/html") << QByteArray("<html>hi</html>")
                              << QStringLiteral("The response body is not JSON: ");
    // The top level must be an object, and the failure names the JSON type actually found.
    QTest::newRow("array") << QByteArray("application/json") << QByteArray("[1,2]")
                           << QStringLiteral("The response is not a JSON object but array");
    QTest::newRow("string") << QByteArray("application/json") << QByteArray("\"ok\"")
                            << QStringLiteral("The response is not a JSON object but string");
    // A charset of utf-8 over bytes that are not valid UTF-8 gets its own cause, distinct from a
    // parse failure.
    QTest::newRow("invalid utf-8") << QByteArray("application/json; charset=utf-8")
                                   << QByteArray("{\"msg\":\"\xff\xfe\"}")
                                   << QStringLiteral("The response body is not valid utf-8 text");
    // 1e999 overflows a double and is reported as not JSON.
    QTest::newRow("number out of range") << QByteArray("application/json") << QByteArray("{\"code\":1e999}")
                                         << QStringLiteral("The response body is not JSON: ");
    // 300 nested arrays exceed the 256-level limit and are refused with the depth cause.
    QTest::newRow("too deep") << QByteArray("application/json")
                              << QByteArray("{\"a\":") + QByteArray(300, '[') + QByteArray(300, ']') + "}"
                              << QStringLiteral("The response body nests deeper than 256 levels");
}

// The same bad reply is served on two endpoints. getVersion prefixes the cause with "Error
// occurred: ", and getUser prefixes it with "Error fetching user data: ", so each call adds its
// own lead-in to the shared cause.
void RequestConventionsTest::refusesUndecodableBodies()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QString, cause);
    FakeBackend backend;
    ScopedTestSettings settings(backend.baseUrl());
    FakeBackend::Reply reply;
    reply.body = body;
    reply.contentType = contentType;
    backend.on(QStringLiteral("/get_version"), reply);
    backend.on(QStringLiteral("/get_user"), reply);

    Console::Capture console;
    RequestOutcome out = runRequest(AccountApi().getVersion(QStringLiteral("tok")));
    QVERIFY(out.failure);
    QCOMPARE(out.failure->kind(), RequestFailure::Kind::Decoding);
    QVERIFY2(out.failure->text().startsWith(QStringLiteral("Error occurred: ") + cause), qPrintable(out.failure->text()));

    // Here the base URL is passed to AccountApi directly, while the first request takes it from
    // the test settings.
    out = runRequest(AccountApi(backend.baseUrl()).getUser(QStringLiteral("tok")));
    QVERIFY(out.failure);
    QVERIFY2(out.failure->text().startsWith(QStringLiteral("Error fetching user data: ") + cause),
             qPrintable(out.failure->text()));
}

// Covers two transport failures: a refused connection, and a backend that answers only after the
// deadline.
void RequestConventionsTest::transportFailures()
{
    Console::Capture console;
    // A port that was just free: nothing listens there.
    QTcpServer closed;
    // Listening and then closing gives a port that was just free, so the connection attempt is
    // refused.
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const QString refusedUrl = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    RequestOutcome out = runRequest(AccountApi(refusedUrl).getUser(QStringLiteral("tok")));
    QVERIFY(out.failure);
    QCOMPARE(out.failure->kind(), RequestFailure::Kind::Transport);
    QVERIFY2(out.failure->text().startsWith(QLatin1String("Error fetching user data: ")), qPrintable(out.failure->text()));

    // A backend that never answers in time.
    FakeBackend backend;
    ScopedTestSettings settings(backend.baseUrl());
    // The 200 ms deadline is what the failure text reports as 0.2 seconds.
    ScopedNetworkLimits limits(200, 0);
    FakeBackend::Reply slow = FakeBackend::envelope(200, "late");
    // The 5000 ms delay is far beyond the deadline, so the request ends on the timeout rather than
    // on the reply.
    slow.delayMs = 5000;
    backend.on(QStringLiteral("/get_version"), slow);
    out = runRequest(AccountApi().getVersion(QStringLiteral("tok")));
    QVERIFY(out.failure);
    QCOMPARE(out.failure->kind(), RequestFailure::Kind::Transport);
    QCOMPARE(out.failure->text(), QStringLiteral("Error occurred: No answer from the backend within 0.2 seconds"));
    // Neither transport failure writes anything to the console.
    QVERIFY(console.lines().isEmpty());
}

// 4097 is refused from its declared length, and a 200000-byte chunked body with no declared length
// is refused while reading. Exactly 4096 bytes is accepted, so the limit is inclusive.
void RequestConventionsTest::refusesBodiesOverTheLimit_data()
{
    QTest::addColumn<bool>("chunked");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("refused");
    QTest::newRow("declared length over") << false << 4097 << true;
    QTest::newRow("chunked over") << true << 200000 << true;
    QTest::newRow("exactly the limit") << false << 4096 << false;
}

void RequestConventionsTest::refusesBodiesOverTheLimit()
{
    QFETCH(bool, chunked);
    QFETCH(int, size);
    QFETCH(bool, refused);
    FakeBackend backend;
    ScopedTestSettings settings(backend.baseUrl());
    ScopedNetworkLimits limits(0, 4096);
    const QByteArray prefix = "{\"msg\":\"";
    FakeBackend::Reply big;
    // Sizes the body to exactly size bytes: an 8-byte prefix, filler, and 2 closing bytes. For
    // 4096, that is 4086 'x' characters.
    big.body = prefix + QByteArray(size - prefix.size() - 2, 'x') + "\"}";
    big.chunked = chunked;
    backend.on(QStringLiteral("/get_version"), big);

    Console::Capture console;
    const RequestOutcome out = runRequest(AccountApi().getVersion(QStringLiteral("tok")));
    // A body within the limit only has to produce a value.
    if (!refused) {
        QVERIFY(out.value);
        return;
    }
    QVERIFY(out.failure);
    QCOMPARE(out.failure->kind(), RequestFailure::Kind::Transport);
    QCOMPARE(out.failure->text(),
             QStringLiteral("Error occurred: The response body is larger than 4096 bytes and was refused"));
    QVERIFY(console.lines().isEmpty());
}

// Serves TLS on localhost with a throwaway self-signed certificate. The client must reject the
// connection as a transport failure. The test skips when TLS or openssl is unavailable.
void RequestConventionsTest::refusesSelfSignedCertificate()
{
    if (!QSslSocket::supportsSsl())
        QSKIP("no TLS backend");
    QTemporaryDir dir;
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-keyout"), dir.filePath(QStringLiteral("key.pem")),
                   QStringLiteral("-out"), dir.filePath(QStringLiteral("cert.pem"))});
    // If openssl cannot be started, waitForFinished returns false, so a missing tool also leads to
    // the skip.
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        QSKIP("openssl could not make a certificate");
    QFile certFile(dir.filePath(QStringLiteral("cert.pem")));
    QFile keyFile(dir.filePath(QStringLiteral("key.pem")));
    QVERIFY(certFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(certFile.readAll()));
    tls.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
    QSslServer server;
    server.setSslConfiguration(tls);
    // The server only needs to accept the connection and complete the handshake. It never sends an
    // HTTP answer.
    QVERIFY(server.listen(QHostAddress::LocalHost));

    Console::Capture console;
    const RequestOutcome out =
        runRequest(AccountApi(QStringLiteral("https://127.0.0.1:%1").arg(server.serverPort())).getUser(QStringLiteral("tok")));
    QVERIFY(out.failure);
    QCOMPARE(out.failure->kind(), RequestFailure::Kind::Transport);
    QVERIFY2(out.failure->text().startsWith(QLatin1String("Error fetching user data: ")), qPrintable(out.failure->text()));
}

// A 307 to a different port on the same host leaves the origin. It must fail as a transport error,
// and the other backend must receive nothing.
void RequestConventionsTest::redirectsStayOnTheOrigin()
{
    FakeBackend backend;
    FakeBackend elsewhere;
    ScopedTestSettings settings(backend.baseUrl());
    FakeBackend::Reply away;
    away.status = 307;
    // The Location is an absolute URL that points at the second backend's port.
    away.headers = {{"Location", elsewhere.baseUrl().toUtf8() + "/get_version"}};
    backend.on(QStringLiteral("/get_version"), away);
    elsewhere.on(QStringLiteral("/get_version"), FakeBackend::envelope(200, "stolen"));

    Console::Capture console;
    RequestOutcome out = runRequest(AccountApi().getVersion(QStringLiteral("tok")));
    QVERIFY(out.failure);
    QCOMPARE(out.failure->kind(), RequestFailure::Kind::Transport);
    QVERIFY(elsewhere.requests().isEmpty());

    // Within the origin a redirect is followed, token and body included.
    FakeBackend::Reply moved;
    moved.status = 307;
    // A relative Location resolves against the same origin, so it is followed.
    moved.headers = {{"Location", "/set_version_v2"}};
    backend.on(QStringLiteral("/set_version"), moved);
    backend.on(QStringLiteral("/set_version_v2"), FakeBackend::envelope(200, "ok"));
    out = runRequest(AdminApi().setVersion(QStringLiteral("tok"), QStringLiteral("1.0.0")));
    QVERIFY2(out.value, out.failure ? qPrintable(out.failure->text()) : "");
    const FakeBackend::Request followed = backend.lastRequest(QStringLiteral("/set_version_v2"));
    // After the 307, the Authorization header and the original JSON body arrive unchanged at the
    // new path.
    QCOMPARE(followed.header("Authorization"), QByteArray("Bearer tok"));
    QCOMPARE(followed.body, QByteArray(R"({"version":"1.0.0"})"));
}

// Every row must be refused before anything is sent: base URLs without an http or https scheme, a
// token holding a line break, an empty token, and identifiers that the login call does not accept.
void RequestConventionsTest::refusesBeforeSending_data()
{
    QTest::addColumn<QString>("baseUrl"); // "%B" is the fake backend
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("identifier");
    QTest::newRow("file base URL") << QStringLiteral("file:///tmp") << QStringLiteral("tok") << QString();
    QTest::newRow("ftp base URL") << QStringLiteral("ftp://127.0.0.1") << QStringLiteral("tok") << QString();
    QTest::newRow("no scheme") << QStringLiteral("127.0.0.1:8080") << QStringLiteral("tok") << QString();
    QTest::newRow("empty base URL") << QString() << QStringLiteral("tok") << QString();
    QTest::newRow("token with a line break") << QStringLiteral("%B") << QStringLiteral("tok\r\nX-Evil: 1") << QString();
    QTest::newRow("empty token") << QStringLiteral("%B") << QString() << QString();
    QTest::newRow("identifier of no kind") << QStringLiteral("%B") << QString() << QStringLiteral("two words");
    QTest::newRow("address at another domain") << QStringLiteral("%B") << QString() << QStringLiteral("a@example.com");
}

// An empty identifier sends getVersion with the row's token, and otherwise login runs with a fixed
// password. Every row must fail as NotSent, with no request reaching the backend and no console
// output.
void RequestConventionsTest::refusesBeforeSending()
{
    QFETCH(QString, baseUrl);
    QFETCH(QString, token);
    QFETCH(QString, identifier);
    FakeBackend backend;
    // The "%B" marker becomes the running backend's URL, and rows without it keep their literal
    // base URL.
    baseUrl.replace(QLatin1String("%B"), backend.baseUrl());
    ScopedTestSettings settings(baseUrl);
    backend.on(QStringLiteral("/get_version"), FakeBackend::envelope(200, "ok"));
    backend.on(QStringLiteral("/login"), FakeBackend::envelope(200, "ok"));

    Console::Capture console;
    const RequestOutcome out = identifier.isEmpty()
        ? runRequest(AccountApi().getVersion(token))
        : runRequest(AccountApi(baseUrl).login(QStringLiteral("Secret#Pass1"), identifier));
    QVERIFY(out.failure);
    QCOMPARE(out.failure->kind(), RequestFailure::Kind::NotSent);
    QVERIFY(out.failure->text().startsWith(QLatin1String("Error occurred: ")));
    QVERIFY(backend.requests().isEmpty());
    QVERIFY(console.lines().isEmpty());
}

QUILLET_TEST(RequestConventionsTest)
#include "RequestConventionsTest.moc"

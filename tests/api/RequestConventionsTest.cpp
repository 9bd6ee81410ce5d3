// Transport, status and decoding failures of the request layer, against real sockets.
#include <QTcpServer>
#include <QTest>

#include "ApiTestSupport.h"
#include "FakeBackend.h"
#include "TestRegistry.h"
#include "api/ApiRequest.h"
#include "api/GetPanelHttps.h"
#include "api/UserService.h"
#include "common/Console.h"

class RequestConventionsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesBodyByCharset_data();
    void decodesBodyByCharset();
    void refusesUndecodableBodies_data();
    void refusesUndecodableBodies();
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
    QTest::newRow("quoted charset") << QByteArray("application/json; charset=\"UTF-8\"")
                                    << QByteArray("{\"msg\":\"caf\xc3\xa9\"}") << QStringLiteral("caf\u00e9");
}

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
    const RequestOutcome out = runRequest(GetPanelHttps().getVersion(QStringLiteral("tok")));
    QVERIFY2(out.value, out.failure ? qPrintable(out.failure->text()) : "");
    QCOMPARE(QString::fromStdString((*out.value)["msg"].get<std::string>()), msg);
}

void RequestConventionsTest::refusesUndecodableBodies_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("cause");

    QTest::newRow("empty") << QByteArray("application/json") << QByteArray()
                           << QStringLiteral("The response body is not JSON: ");
    QTest::newRow("not json") << QByteArray("text/html") << QByteArray("<html>hi</html>")
                              << QStringLiteral("The response body is not JSON: ");
    QTest::newRow("array") << QByteArray("application/json") << QByteArray("[1,2]")
                           << QStringLiteral("The response is not a JSON object but array");
    QTest::newRow("string") << QByteArray("application/json") << QByteArray("\"ok\"")
                            << QStringLiteral("The response is not a JSON object but string");
    QTest::newRow("invalid utf-8") << QByteArray("application/json; charset=utf-8")
                                   << QByteArray("{\"msg\":\"\xff\xfe\"}")
                                   << QStringLiteral("The response body is not valid utf-8 text");
    QTest::newRow("too deep") << QByteArray("application/json")
                              << QByteArray("{\"a\":") + QByteArray(300, '[') + QByteArray(300, ']') + "}"
                              << QStringLiteral("The response body nests deeper than 256 levels");
}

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
    RequestOutcome out = runRequest(GetPanelHttps().getVersion(QStringLiteral("tok")));
    QVERIFY(out.failure);
    QCOMPARE(out.failure->kind(), RequestFailure::Kind::Decoding);
    QVERIFY2(out.failure->text().startsWith(QStringLiteral("Error occurred: ") + cause), qPrintable(out.failure->text()));

    out = runRequest(UserService(backend.baseUrl()).getUserData(QStringLiteral("tok")));
    QVERIFY(out.failure);
    QVERIFY2(out.failure->text().startsWith(QStringLiteral("Error fetching user data: ") + cause),
             qPrintable(out.failure->text()));
}

QUILLET_TEST(RequestConventionsTest)
#include "RequestConventionsTest.moc"

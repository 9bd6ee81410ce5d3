// The demo backend refuses what the admin console refuses before sending: an ad unit token that
// is not an ad unit's AdMob id, and an AdMob application number longer than such ids have.
#include <QTest>

#include "ServerFixture.h"
#include "TestRegistry.h"

class AdminChecksTest : public QObject
{
    Q_OBJECT

    static std::int64_t firstUnit(ServerFixture &f, const std::string &admin)
    {
        // firstUnit returns the id of the first ad unit it finds among up to 100 applications on
        // page one. The inner return leaves both loops at once, and 0 means no unit was found.
        const Answer apps = f.post("/get_all_apps", {{"count", "100"}, {"page", "1"}}, admin);
        for (const Json &app : apps.msg()["data"])
            for (const Json &unit : app["adunits"])
                return unit["id"].get<std::int64_t>();
        return 0;
    }

private Q_SLOTS:
    // Accepted rows have two digit runs joined by a slash. An 11-digit unit number, a 17-digit
    // publisher number, a tilde in place of the slash, an empty unit part and trailing text are
    // all refused.
    void adUnitTokenMustBeAnAdUnitId_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("code");
        QTest::newRow("an ad unit id") << "ca-app-pub-1234567890123456/1234567890" << 200;
        QTest::newRow("short digits") << "ca-app-pub-1/111" << 200;
        QTest::newRow("1,000 characters of garbage") << QString(1000, QLatin1Char('x')) << 400;
        QTest::newRow("an application id") << "ca-app-pub-1234567890123456~1234567890" << 400;
        QTest::newRow("unit number too long") << "ca-app-pub-1234567890123456/12345678901" << 400;
        QTest::newRow("publisher number too long") << "ca-app-pub-12345678901234567/1" << 400;
        QTest::newRow("no unit number") << "ca-app-pub-1234567890123456/" << 400;
        QTest::newRow("trailing text") << "ca-app-pub-1/2 and more" << 400;
    }
    void adUnitTokenMustBeAnAdUnitId()
    {
        QFETCH(QString, token);
        QFETCH(int, code);
        // The fixture is built with true, and the test relies on it already holding an ad unit,
        // which the check below confirms.
        ServerFixture f(true);
        const std::string admin = f.adminToken();
        const std::int64_t unit = firstUnit(f, admin);
        QVERIFY(unit > 0);
        const Answer a = f.post("/set_adunit_token", {{"adunit_id", unit}, {"token", token.toStdString()}}, admin);
        // When the code differs, QVERIFY2 prints the whole reply, which shows the server's reason.
        QVERIFY2(a.code() == code, a.body.dump().c_str());
    }

    void admobNumberHasAtMostTenDigits()
    {
        ServerFixture f(true);
        const std::string admin = f.adminToken();
        const Json apps = f.post("/get_all_apps", {{"count", "1"}, {"page", "1"}}, admin).msg()["data"];
        QCOMPARE(apps.size(), 1u);
        const std::string appId = std::to_string(apps[0]["id"].get<std::int64_t>());
        // Ten digits, 9999999999, pass. Eleven digits, 10000000000, are refused with 400.
        QCOMPARE(f.post("/set_admob_id", {{"app_id", appId}, {"admob_id", "9999999999"}}, admin).code(), 200);
        QCOMPARE(f.post("/set_admob_id", {{"app_id", appId}, {"admob_id", "10000000000"}}, admin).code(), 400);
    }
};

QUILLET_TEST(AdminChecksTest)
#include "AdminChecksTest.moc"

// The whole login chain against the in-process demo backend: login, user record, application
// list, statistics, total earning, version gate and the home shell.
#include <QTest>
#include <nlohmann/json.hpp>

#include "ControllerFixture.h"
#ifdef QUILLET_HAS_DEMO_SERVER
#include "DemoServer.h"
#endif
#include "TestRegistry.h"
#include "controllers/account/LoginController.h"

class DemoLoginChainTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loginChainReachesTheHomeShell()
    {
#ifndef QUILLET_HAS_DEMO_SERVER
        // Without the demo server the test still appears, reported as skipped.
        QSKIP("the demo backend is not part of this build");
#else
        // The fixture is made first so that the settings it installs are current; only their base
        // address is then switched to the demo server.
        ControllerFixture f;
        TempDataDir serverDir;
        DemoServerOptions options;
        options.dataDir = serverDir.path().toStdString();
        options.seed = true;
        // Cheap hashing, a discarding log and a seeded data set keep the server fast and quiet and
        // give it the publisher account read below.
        options.cheapPasswordHashing = true;
        options.workerThreads = 4;
        options.log = [](const std::string &) {};
        DemoServer server;
        server.start(options);
        Settings s = Settings::current();
        s.baseUrl = QString::fromStdString(server.baseUrl());
        Settings::setCurrent(s);

        const QString user = QString::fromStdString(server.publisher().user);
        const QString password = QString::fromStdString(server.publisher().password);
        QVERIFY(!password.isEmpty());
        int failures = 0;
        // The login task must finish with an empty result from finish and never call the failure
        // callback.
        QCOMPARE(finish(LoginController(f.page, password, user).login([&] { ++failures; })), QString());
        // The wait is long because the chain runs several requests after login returns before the
        // home route appears.
        QTRY_COMPARE_WITH_TIMEOUT(f.navigator->routeNames(), QStringList{"/Home_app"}, 30000);
        QCOMPARE(failures, 0);

        SessionStore &session = f.session();
        QCOMPARE(session.userName.get(), user);
        QCOMPARE(session.password.get(), password);
        QVERIFY(!session.bearerToken.get().isEmpty());
        QCOMPARE(QString::fromStdString(session.userRecord.get().value("username", std::string())), user);
        const Json &apps = session.applications.get();
        QVERIFY(apps.is_array() && !apps.empty());
        // The first application of the list became the selected one, with its statistics and total.
        QCOMPARE(session.admobAppId.get(), apps[0]["id"].get<qint64>());
        QCOMPARE(session.appName.get(), QString::fromStdString(apps[0]["name"].get<std::string>()));
        QVERIFY(session.hasStatistics.get());
        QVERIFY(session.admobData.get().is_array());
        QVERIFY(session.totalAmount.get() >= 0);
        QCOMPARE(session.appVersion.get(), QStringLiteral("0.0.1"));

        // The first banner is the greeting; every later banner in the chain must also be green, so
        // no step showed a banner of another colour.
        QCOMPARE(f.banners.first(), (SeenBanner{"Login Successful", "Welcome Back to Quillet", green}));
        for (const SeenBanner &b : f.banners)
            QVERIFY2(b.colour == green, qPrintable(b.title + " / " + b.text));
        // Also checked against the server's real password and issued token, which the fixture's
        // own leak check does not know.
        const QString console = f.console().lines().join('\n');
        QVERIFY(!console.contains(password));
        QVERIFY(!console.contains(session.bearerToken.get()));
        // The server stops while the fixture still exists, before its destructor settles and
        // checks the console.
        server.stop();
#endif
    }
};

QUILLET_TEST(DemoLoginChainTest)
#include "DemoLoginChainTest.moc"

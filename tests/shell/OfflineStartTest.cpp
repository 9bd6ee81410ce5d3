// A start from stored credentials when the backend is out of reach, refuses a later step, or
// refuses the credentials: only the refusal of the credentials ends the session.
#include <QSignalSpy>
#include <QTest>
#include <nlohmann/json.hpp>

#include "StartFixture.h"
#include "StartChain.h"
#include "TestRegistry.h"
#include "common/ManualTimerSource.h"
#include "controllers/session/LogOut.h"
#include "navigation/ScreenRegistry.h"
#include "net/ApiNetworkAccess.h"
#include "shell/SplashScreen.h"
#include "store/Box.h"
#include "store/BoxKey.h"
#include "store/BoxValue.h"
#include "viewkit/BannerHost.h"
#include "viewkit/LoadingButton.h"

namespace {

Json offlineUserRecord()
{
    return Json{{"id", 7},          {"username", "planted_user"}, {"email", "p@example.com"}, {"phone", "+15550100"},
                {"verified", false}, {"is_admin", false},          {"full_name", ""},           {"wallets", Json::array()}};
}

// An address on loopback where nothing listens.
QString deadOfflineBaseUrl()
{
    FakeBackend gone;
    return gone.baseUrl();
}

QCoro::Task<QString> storedOfflinePassword()
{
    const CredentialStore::Result result = co_await CredentialStore::current()->read(QStringLiteral("password"));
    co_return result.status == CredentialStore::Status::Ok ? result.secret : QString();
}

void pointOfflineAt(const QString &baseUrl)
{
    Settings s = Settings::current();
    s.baseUrl = baseUrl;
    Settings::setCurrent(s);
}

// The session the start began with, in memory, in box "data" and in the credential store.
void verifySessionKept(StartFixture &f)
{
    QCOMPARE(f.session().userName.get(), QString::fromLatin1(StartFixture::userName));
    QCOMPARE(f.session().password.get(), QString::fromLatin1(StartFixture::password));
    const BoxValue *stored = f.session().dataBox->get(BoxKey("userName"));
    QVERIFY(stored);
    QCOMPARE(QString::fromStdString(stored->text()), QString::fromLatin1(StartFixture::userName));
    QCOMPARE(runTask(storedOfflinePassword()).value.value_or(QString()), QString::fromLatin1(StartFixture::password));
}

SplashScreen *offlineSplashOf(StartFixture &f)
{
    return qobject_cast<SplashScreen *>(f.navigator()->currentPage());
}

} // namespace

class OfflineStartTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { ApiNetworkAccess::instance().setTransferTimeoutMs(0); }

    // How the start's login fails decides what becomes of the session.
    void failedStartLogin_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("keepsSession");
        QTest::addColumn<QString>("words");
        QTest::newRow("credentials refused") << "refusal" << false << "";
        QTest::newRow("connection refused") << "refused connection" << true << "The server could not be reached (";
        QTest::newRow("time-out") << "time-out" << true << "The server did not answer in time.";
        QTest::newRow("503") << "503" << true << "The server is not working right now (HTTP 503).";
    }
    void failedStartLogin()
    {
        QFETCH(QString, failure);
        QFETCH(bool, keepsSession);
        QFETCH(QString, words);
        ManualTimerSource timers;
        ScopedTimerSource scope(timers);
        StartFixture f;
        registerLoginScreens();
        f.plantCredentials();
        if (failure == QLatin1String("refusal"))
            f.backend.on(QStringLiteral("/login"), FakeBackend::envelope(401, "credentials not found"));
        else if (failure == QLatin1String("refused connection"))
            pointOfflineAt(deadOfflineBaseUrl());
        else if (failure == QLatin1String("time-out")) {
            ApiNetworkAccess::instance().setTransferTimeoutMs(300);
            f.backend.on(QStringLiteral("/login"), {.status = 200, .body = "{}", .delayMs = 5000});
        } else
            f.backend.on(QStringLiteral("/login"), {.status = 503, .body = "busy"});
        f.open();
        QPointer<SplashScreen> splash = offlineSplashOf(f);
        QVERIFY(splash);

        if (!keepsSession) {
            QTRY_COMPARE(f.routes(), QStringList{"/sighUp_app"});
            QCOMPARE(f.session().userName.get(), QString());
            QCOMPARE(runTask(storedOfflinePassword()).value.value_or(QStringLiteral("?")), QString());
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(splash->trouble(), SplashScreen::Trouble::Offline, 10000);
        QCOMPARE(f.routes(), QStringList{"/"});
        QVERIFY2(splash->troubleText().startsWith(words), qPrintable(splash->troubleText()));
        QVERIFY(splash->troublePanel()->isVisible());
        QVERIFY(splash->findChild<LoadingButton *>(QStringLiteral("splashRetry"))->isVisible());
        QVERIFY(splash->findChild<LoadingButton *>(QStringLiteral("splashLogOut"))->isVisible());
        QVERIFY(f.console.contains(QStringLiteral("Offline: ") + splash->troubleText() + QStringLiteral(" Next try in 2 s.")));
        verifySessionKept(f);
        f.grabIfAsked(QStringLiteral("splash-offline-") + failure.section(QLatin1Char(' '), -1), {480, 900, 1280});

        // The backend comes up: the next try, one pause later, goes through to the home shell
        // with exactly the requests of a start.
        ApiNetworkAccess::instance().setTransferTimeoutMs(0);
        pointOfflineAt(f.backend.baseUrl());
        f.acceptLogin(offlineUserRecord());
        settleFor(100);
        f.backend.clearRequests();
        timers.advanceMs(SplashScreen::firstPauseMs - 1);
        settleFor(200);
        QCOMPARE(f.paths(), QStringList());
        timers.advanceMs(1);
        // Unlike before the outage, the first route after the pause is the home shell, not the
        // sign-up screen.
        QTRY_COMPARE(f.routes(), QStringList{"/Home_app"});
        // The paths are compared after sorting, so only which requests were sent matters, not
        // their order.
        QCOMPARE(sortedPaths(f.paths()), startChain);
        verifySessionKept(f);
    }

    void pausesGrowToAMinute_data()
    {
        // pauseAfter doubles from 2000 ms: 1 failure gives 2000, 2 give 4000, 3 give 8000. At 6
        // failures the doubling would reach 64000, so the value is capped at 60000. The cap still
        // holds at 100 failures.
        QTest::addColumn<int>("failures");
        QTest::addColumn<qint64>("pause");
        QTest::newRow("first") << 1 << qint64(2000);
        QTest::newRow("second") << 2 << qint64(4000);
        QTest::newRow("third") << 3 << qint64(8000);
        QTest::newRow("sixth") << 6 << qint64(60000);
        QTest::newRow("hundredth") << 100 << qint64(60000);
    }
    void pausesGrowToAMinute()
    {
        QFETCH(int, failures);
        QFETCH(qint64, pause);
        QCOMPARE(SplashScreen::pauseAfter(failures), pause);
    }

    // While the backend stays down, each try is one login after a longer pause, and nothing else.
    void retriesWaitLongerEachTime()
    {
        ManualTimerSource timers;
        ScopedTimerSource scope(timers);
        StartFixture f;
        f.plantCredentials();
        // Every login answers 502, so each retry fails in the same way.
        f.backend.on(QStringLiteral("/login"), {.status = 502, .body = "bad gateway"});
        f.open();
        SplashScreen *splash = offlineSplashOf(f);
        QSignalSpy banners(f.window->bannerHost(), &BannerHost::bannerShown);
        QTRY_COMPARE(splash->trouble(), SplashScreen::Trouble::Offline);
        // Only the first login has been sent when the offline state appears.
        QCOMPARE(f.paths(), QStringList{"/login"});
        int sent = 1;
        // For each pause, one millisecond short of it sends nothing, and the last millisecond
        // sends exactly one login. The console then announces the doubled next pause, for example
        // 2000 ms gives "Next try in 4 s."
        for (const qint64 pause : {2000, 4000, 8000}) {
            timers.advanceMs(pause - 1);
            settleFor(100);
            QCOMPARE(int(f.paths().size()), sent);
            timers.advanceMs(1);
            QTRY_COMPARE(int(f.paths().size()), sent + 1);
            ++sent;
            QTRY_VERIFY(!f.console.lines().filter(QStringLiteral("Next try in %1 s.").arg(pause * 2 / 1000)).isEmpty());
        }
        // Four logins in all: the start's own attempt and three retries.
        QCOMPARE(f.paths(), (QStringList{"/login", "/login", "/login", "/login"}));
        // The tries nobody asked for repeat no banner: the splash says it.
        settleFor(100);
        // The banner spy was connected before the first failure appeared, so this count of one
        // includes the start's own banner and shows that no retry added another.
        QCOMPARE(banners.size(), 1);
        // In those words: nothing was wrong with the credentials.
        QCOMPARE(banners.first().first().toString(), QStringLiteral("No connection to the server"));
        // While the splash waits, it shows its own countdown for the next try.
        QVERIFY(splash->findChild<QWidget *>(QStringLiteral("splashNextTry"))->isVisible());
        verifySessionKept(f);
    }

    // A login that went through and a later step that was refused: a reason and "Retry".
    void stuckStartOffersRetry_data()
    {
        // Each row names the endpoint that is refused after a successful login, and the splash
        // text expected for it.
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("words");
        QTest::newRow("application list refused") << "/get_user_apps" << "Your applications could not be loaded.";
        QTest::newRow("statistics refused") << "/get_app_statistics"
                                            << "The statistics of your application could not be loaded.";
        QTest::newRow("version check refused") << "/get_version" << "The client version could not be checked.";
    }
    void stuckStartOffersRetry()
    {
        QFETCH(QString, step);
        QFETCH(QString, words);
        StartFixture f;
        f.plantCredentials();
        f.acceptLogin(offlineUserRecord());
        // This application is served only in the statistics row, where the start has to get as far
        // as loading statistics.
        const Json app = {{"platform", "ANDROID"}, {"status", "pending_txt"}, {"id", 3},
                          {"user_id", 7}, {"name", "Three"}, {"description", "three"},
                          {"url", "https://127.0.0.1/three"}, {"created_at", 1}, {"last_status_change", 1},
                          {"thumbnail", ""}, {"screenshots", Json::array()}};
        // Only the statistics row gets an application list with one entry and a total earning of
        // "0". The other rows keep the fixture's default answers for those paths.
        const bool withApp = step == QLatin1String("/get_app_statistics");
        if (withApp) {
            f.backend.on(QStringLiteral("/get_user_apps"),
                         FakeBackend::envelope(200, Json{{"data", Json::array({app})}, {"total", 1}}));
            f.backend.on(QStringLiteral("/get_total_earning"), FakeBackend::envelope(200, "0"));
        }
        // The step under test answers 500 while everything before it succeeds.
        f.backend.on(step, FakeBackend::envelope(500, "not now"));
        f.open();
        SplashScreen *splash = offlineSplashOf(f);
        // The state is Stuck, not Offline, because the login itself went through.
        QTRY_COMPARE(splash->trouble(), SplashScreen::Trouble::Stuck);
        QCOMPARE(splash->troubleText(), words);
        QCOMPARE(f.routes(), QStringList{"/"});
        verifySessionKept(f);
        if (QTest::currentDataTag() == QByteArray("application list refused"))
            f.grabIfAsked(QStringLiteral("splash-stuck"), {480, 900, 1280});
        // No try of its own: a refusal waits for the user.
        settleFor(300);
        const int sent = int(f.paths().size());

        // Each step gets a successful answer in its own shape: a version, an empty application
        // list, or an empty statistics report.
        f.backend.on(step, step == QLatin1String("/get_version")
                               ? FakeBackend::envelope(200, Json{{"version", "0.0.1"}})
                               : step == QLatin1String("/get_user_apps")
                               ? FakeBackend::envelope(200, Json{{"data", Json::array()}, {"total", 0}})
                               : FakeBackend::envelope(200, Json{{"report", Json::array()}, {"apps", Json::array()}, {"adunits", Json::array()}}));
        QCOMPARE(int(f.paths().size()), sent);
        // Requests are cleared before Retry is pressed, so the comparison below sees only the
        // retried start.
        f.backend.clearRequests();
        splash->findChild<LoadingButton *>(QStringLiteral("splashRetry"))->press();
        QTRY_COMPARE(f.routes(), QStringList{"/Home_app"});
        // The start's chain and nothing behind it: the statistics it loaded are this hour's, so
        // the dashboard that opens does not ask for them again.
        settleFor(300);
        // With an application, the expected chain also contains /get_app_statistics and
        // /get_total_earning, and each request is listed together with its own /login. The sorted
        // lists must match exactly, so any extra request fails the test.
        QCOMPARE(sortedPaths(f.paths()), withApp ? sortedPaths({"/login", "/get_user", "/login", "/get_user_apps", "/login",
                                                      "/get_app_statistics", "/login", "/get_total_earning", "/login",
                                                      "/get_version"})
                                            : startChain);
    }

    // The splash's log-out button ends the session in the same way a refused login does: the
    // sign-up route, an empty user name and no stored password.
    void logOutIsTheUsersChoice()
    {
        StartFixture f;
        registerLoginScreens();
        f.plantCredentials();
        pointOfflineAt(deadOfflineBaseUrl());
        f.open();
        SplashScreen *splash = offlineSplashOf(f);
        QTRY_COMPARE(splash->trouble(), SplashScreen::Trouble::Offline);
        splash->findChild<LoadingButton *>(QStringLiteral("splashLogOut"))->press();
        QTRY_COMPARE(f.routes(), QStringList{"/sighUp_app"});
        QCOMPARE(f.session().userName.get(), QString());
        QCOMPARE(runTask(storedOfflinePassword()).value.value_or(QStringLiteral("?")), QString());
    }
};

QUILLET_TEST(OfflineStartTest)
#include "OfflineStartTest.moc"

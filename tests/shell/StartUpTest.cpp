/*
 * Tests the shell's start-up. It covers the splash resetting session values, the login page
 * opening when no password is stored, and the routes and backend requests reached for different
 * login and version answers. It also covers when the welcome banner appears, how the splash
 * progress tracks session values, and how the splash background switches with window width. Each
 * test builds its own StartFixture, scripts the session and backend before open, and then polls
 * with QTRY macros or settleFor until the navigator shows the expected state. A further test runs
 * the full start against a seeded demo server when QUILLET_HAS_DEMO_SERVER is defined.
 */
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <nlohmann/json.hpp>

#include "StartFixture.h"
#include "StartChain.h"
#ifdef QUILLET_HAS_DEMO_SERVER
#include "DemoServer.h"
#endif
#include "TestRegistry.h"
#include "screens/login/LoginScreen.h"
#include "navigation/ScreenRegistry.h"
#include "shell/SplashScreen.h"
#include "store/Box.h"
#include "store/BoxKey.h"
#include "store/BoxValue.h"
#include "viewkit/Banner.h"
#include "viewkit/BannerHost.h"
#include "viewkit/StartProgress.h"
#include "viewkit/InputField.h"

namespace {

// Its username matches StartFixture::userName, so a scripted login returns the same user that was
// planted in the session.
Json userRecord(bool isAdmin = false)
{
    return Json{{"id", 7},          {"username", "planted_user"}, {"email", "p@example.com"}, {"phone", "+15550100"},
                {"verified", false}, {"is_admin", isAdmin},        {"full_name", ""},           {"wallets", Json::array()}};
}

} // namespace

class StartUpTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splashResetsTheStartValuesBeforeAnything()
    {
        StartFixture f;
        // All these values are written before open, so the checks right after open show the splash
        // resets them while it is being opened.
        f.session().userRecord = Json{{"username", "previous_run"}};
        f.session().applications = Json::array({Json{{"id", 1}}});
        f.session().hasStatistics = true;
        f.session().totalAmount = 42;
        f.session().appVersion = QStringLiteral("0.0.1");
        f.open();
        QVERIFY(f.session().userRecord.get() == Json::object());
        QVERIFY(f.session().applications.get() == Json::array());
        QVERIFY(!f.session().hasStatistics.get());
        QCOMPARE(f.session().totalAmount.get(), 0);
        QCOMPARE(f.session().appVersion.get(), QString());
        // Written through: a restart sees the reset values too.
        Box *box = f.session().dataBox;
        // Reads the box directly to show the reset was stored, not just held in memory;
        // hasStatistics lives under the key isAdmobDataNotEmpty.
        QCOMPARE(box->get(BoxKey("totalAmount"))->toInt(), 0);
        QCOMPARE(box->get(BoxKey("appVersion"))->text(), std::string());
        QVERIFY(!box->get(BoxKey("isAdmobDataNotEmpty"))->toBool());
        auto *splash = qobject_cast<SplashScreen *>(f.navigator()->currentPage());
        QVERIFY(splash);
        QCOMPARE(splash->shownContent().title, QStringLiteral("Login"));
        QCOMPARE(splash->progress()->shownLabel(), QString());
        // With no step done the progress target is 0.
        QCOMPARE(StartProgress::targetFor(splash->shownContent().labels, splash->shownContent().flags), 0.0);
    }

    void firstStartTypesIntoTheUserName()
    {
        // Without stored credentials the login page opens with the keyboard in its first field.
        StartFixture f;
        // Without credentials the start leads to the login route, so its screens have to be
        // registered here.
        registerLoginScreens();
        QVERIFY(QTest::qWaitForWindowActive(&f.open()));
        QTRY_COMPARE(f.routes(), QStringList{"/sighUp_app"});
        // Lets focus settle on the login field before typing into whatever widget has focus.
        settleFor(100);
        QWidget *page = f.navigator()->currentPage();
        // The login screen may be the page itself or a child of it.
        auto *login = qobject_cast<LoginScreen *>(page) ? qobject_cast<LoginScreen *>(page) : page->findChild<LoginScreen *>();
        QVERIFY2(login, page->metaObject()->className());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("someone"));
        // The text only arrives here if keyboard focus was in loginUserName.
        QCOMPARE(login->findChild<InputField *>(QStringLiteral("loginUserName"))->text(), QStringLiteral("someone"));
    }

    // The start from stored credentials to the page it ends on.
    void startStates_data()
    {
        // Each row plants a stored password and scripts the login status code and server version.
        // It then expects the final routes, the sorted request paths, the splash title and the
        // user name left in the session.
        QTest::addColumn<QString>("storedPassword");
        QTest::addColumn<int>("loginCode");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QStringList>("routes");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("userNameAfter");

        const QStringList chain = startChain;
        // The rows cover four cases. With no password no request is made and login opens. A good
        // login with version 0.0.1 reaches /Home_app after the whole chain. Version 0.0.2 leaves
        // the route at "/" after the whole chain. A 401 stops after /login and empties the stored
        // user name.
        QTest::newRow("no password") << "" << 200 << "0.0.1" << QStringList{"/sighUp_app"} << QStringList{} << "Login"
                                     << "planted_user";
        QTest::newRow("logged in") << "Planted#Pass99" << 200 << "0.0.1" << QStringList{"/Home_app"} << chain
                                   << "planted_user ^^welcome^^ " << "planted_user";
        QTest::newRow("outdated client stays") << "Planted#Pass99" << 200 << "0.0.2" << QStringList{"/"} << chain
                                               << "planted_user  " << "planted_user";
        QTest::newRow("refused login clears the store")
            << "Planted#Pass99" << 401 << "0.0.1" << QStringList{"/sighUp_app"} << QStringList{"/login"} << "Login" << "";
    }
    void startStates()
    {
        QFETCH(QString, storedPassword);
        QFETCH(int, loginCode);
        QFETCH(QString, version);
        QFETCH(QStringList, routes);
        QFETCH(QStringList, requests);
        QFETCH(QString, title);
        QFETCH(QString, userNameAfter);

        StartFixture f;
        f.session().userName = QString::fromLatin1(StartFixture::userName);
        f.session().password = storedPassword;
        f.acceptLogin(userRecord(), version);
        if (loginCode != 200)
            f.backend.on(QStringLiteral("/login"), FakeBackend::envelope(loginCode, "credentials not found"));
        // QPointer becomes null if the splash page is deleted, which qobject_cast then catches.
        QPointer<QWidget> splash = f.open().root()->navigator()->currentPage();
        QSignalSpy pages(f.navigator(), &Navigator::pageChanged);

        // On the outdated path the route never changes, so the test waits for the update marker in
        // appVersion and then settles 300 ms to let any wrong navigation show up.
        if (routes == QStringList{"/"}) {
            QTRY_VERIFY(f.session().appVersion.get() == SplashScreen::updateMarker());
            settleFor(300);
        } else {
            QTRY_COMPARE(f.routes(), routes);
        }
        QCOMPARE(f.routes(), routes);
        // Sorting makes the comparison independent of the order the requests were sent in.
        QCOMPARE(sortedPaths(f.paths()), requests);
        QCOMPARE(f.session().userName.get(), userNameAfter);
        // The user name is logged, but no console line may contain the stored password.
        QVERIFY(f.console.contains(QStringLiteral("userName planted_user")));
        for (const QString &line : f.console.lines())
            QVERIFY2(!line.contains(QLatin1String(StartFixture::password)), qPrintable(line));
        if (routes == QStringList{"/"}) {
            auto *page = qobject_cast<SplashScreen *>(splash.data());
            QVERIFY(page);
            QCOMPARE(page->shownContent().title, title);
            QCOMPARE(page->shownContent().labels.at(4), QStringLiteral(" ^^update the app !^^"));
            QCOMPARE(page->progress()->shownLabel(), QStringLiteral("get payment data"));
            f.grabIfAsked(QStringLiteral("splash-outdated"));
        } else if (title != QLatin1String("Login")) {
            // For the home route the title is read from SplashScreen's static content rather than
            // the page.
            QCOMPARE(SplashScreen::content().title, title);
        }
    }

    // The welcome of a start from stored credentials shows over the home shell once its first
    // frame is out, not on the splash while the start is still loading.
    void theWelcomeWaitsForTheHomeShell()
    {
        StartFixture f;
        f.session().userName = QString::fromLatin1(StartFixture::userName);
        f.session().password = QString::fromLatin1(StartFixture::password);
        f.acceptLogin(userRecord());
        MainWindow &window = f.open();
        BannerHost *host = BannerHost::of(&window);
        QVERIFY(host);
        auto welcomes = [host] {
            int count = 0;
            for (const Banner *banner : host->shown())
                count += banner->title() == QLatin1String("Login Successful");
            return count;
        };
        // -1 marks that /Home_app has not been seen yet, so only the first arrival is recorded. At
        // that moment there must be no welcome, either shown or pending.
        int atHome = -1;
        connect(f.navigator(), &Navigator::pageChanged, this, [&](const QString &route) {
            if (route == QLatin1String("/Home_app") && atHome < 0)
                atHome = welcomes() + host->pendingCount();
        });
        QTRY_COMPARE(f.routes(), QStringList{"/Home_app"});
        QCOMPARE(atHome, 0);
        QTRY_COMPARE(welcomes(), 1);
        QCOMPARE(host->current()->text(), QStringLiteral("Welcome Back to Quillet"));
    }

    void splashProgressFollowsTheStoredValues()
    {
        StartFixture f;
        // A login that is still on its way keeps the splash up.
        f.plantCredentials();
        // A 20 s delay keeps the login unanswered for the whole test, so the splash stays up.
        f.backend.on(QStringLiteral("/login"), {.status = 200, .body = "{}", .delayMs = 20000});
        f.open();
        auto *splash = qobject_cast<SplashScreen *>(f.navigator()->currentPage());
        QVERIFY(splash);
        // Waits until the splash has sent its login request before changing session values.
        QVERIFY(f.backend.waitForRequests(1));
        f.session().userRecord = userRecord();
        QCOMPARE(splash->shownContent().labels,
                 (QStringList{"Login", "get user Data", "get admob Data", "get payment data", "app version ",
                              "planted_user ^^welcome^^"}));
        QCOMPARE(splash->shownContent().flags, (QList<bool>{true, true, false, false, false, false}));
        // The shown label is the last finished step. With flags true, true, false… that is index
        // 1, "get user Data"; once steps 2 to 4 are also set it becomes index 4, "app version ".
        QCOMPARE(splash->progress()->shownLabel(), QStringLiteral("get user Data"));
        f.session().hasStatistics = true;
        f.session().appVersion = QStringLiteral("0.0.1");
        f.session().totalAmount = 12;
        QCOMPARE(splash->shownContent().flags, (QList<bool>{true, true, true, true, true, false}));
        QCOMPARE(splash->progress()->shownLabel(), QStringLiteral("app version "));
        // The update warning is emphasised, its markers never shown.
        f.session().appVersion = SplashScreen::updateMarker();
        QCOMPARE(splash->progress()->shownLabel(), QStringLiteral(" update the app !"));
        // Restores a plain version so the target below counts five true flags out of six.
        f.session().appVersion = QStringLiteral("0.0.1");
        // Never complete while logged in: five of six steps.
        QCOMPARE(StartProgress::targetFor(splash->shownContent().labels, splash->shownContent().flags),
                 5.0 / 6.0);
        f.grabIfAsked(QStringLiteral("splash"));
    }

#ifdef QUILLET_HAS_DEMO_SERVER
    // The whole start against the real demo backend: the seeded publisher has applications
    // and statistics, so the chain also loads the statistics of one application.
    void seededDemoPublisherReachesTheHomeShell()
    {
        // The server keeps its data in its own temporary directory, apart from the fixture's.
        TempDataDir serverData;
        DemoServerOptions options;
        options.dataDir = serverData.path().toStdString();
        options.seed = true;
        options.cheapPasswordHashing = true;
        options.log = [](const std::string &) {};
        DemoServer server;
        server.start(options);

        StartFixture f;
        // Every named route of the program, as a user meets them.
        registerLoginScreens();
        registerProfileScreens();
        // Points the fixture's settings at the demo server after construction but before open
        // starts the requests.
        Settings s = Settings::current();
        s.baseUrl = QString::fromStdString(server.baseUrl());
        Settings::setCurrent(s);
        f.session().userName = QString::fromStdString(server.publisher().user);
        f.session().password = QString::fromStdString(server.publisher().password);
        f.open(1280);
        // Allows up to 20 s. On timeout the message lists the console lines containing "Error".
        QTRY_VERIFY2_WITH_TIMEOUT(f.routes() == QStringList{"/Home_app"},
                                  qPrintable(f.console.lines().filter(QStringLiteral("Error")).join(u'\n')), 20000);
        QVERIFY(f.session().hasStatistics.get());
        QVERIFY(!f.session().applications.get().empty());
        QCOMPARE(f.session().appVersion.get(), QStringLiteral("0.0.1"));
        f.grabIfAsked(QStringLiteral("home-demo"));
        server.stop();
    }
#endif

    void splashBackgroundByWidthClass()
    {
        StartFixture f;
        // 1100 is the smallest width that gets the desktop background; 1099 switches to the mobile
        // one.
        f.open(1100);
        auto *splash = qobject_cast<SplashScreen *>(f.navigator()->currentPage());
        QVERIFY(splash);
        QTRY_COMPARE(splash->backgroundName(), QStringLiteral("assets/splashScreen/splashBlurDesktop.png"));
        f.window->resize(1099, 700);
        QTRY_COMPARE(splash->backgroundName(), QStringLiteral("assets/splashScreen/splashBlurMobile.png"));
    }
};

QUILLET_TEST(StartUpTest)
#include "StartUpTest.moc"

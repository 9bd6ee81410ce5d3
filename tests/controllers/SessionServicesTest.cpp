/*
 * Checks the session services against the fixture's fake backend: relogin that mints a token, the
 * version gate, logout, and the controller that refreshes the stored user record. Each test signs
 * in unless it needs otherwise, runs the service's coroutine through finish, and then reads the
 * routes, session fields, banners and request paths. refuseLogin makes the backend turn down the
 * next login, which drives the paths that send the user back to the login route. Data-driven rows
 * list, for each backend reply, which callback must run and which banner must appear.
 */
#include <QTest>
#include <nlohmann/json.hpp>

#include "ControllerFixture.h"
#include "Fixtures.h"
#include "TestRegistry.h"
#include "controllers/publisher/LoadApplicationsController.h"
#include "controllers/session/LogOut.h"
#include "controllers/session/VersionGate.h"
#include "controllers/session/RefreshUserController.h"
#include "controllers/session/Relogin.h"

class SessionServicesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // tokenMaker logs in with the stored password and passes the new token to its callback. The
    // session's bearerToken must stay empty.
    void tokenMakerHandsTheFreshTokenOnWithoutStoringIt()
    {
        ControllerFixture f;
        f.signIn();
        QString seen;
        QCOMPARE(finish(Relogin(f.page).tokenMaker([&seen](QString token) -> QCoro::Task<void> {
                     seen = token;
                     co_return;
                 })),
                 QString());
        QCOMPARE(seen, QString::fromLatin1(ControllerFixture::token));
        QCOMPARE(f.session().bearerToken.get(), QString());
        const Json body = f.backend.lastRequest("/login").json();
        QCOMPARE(body["password"], ControllerFixture::password);
        QCOMPARE(f.leakedSecrets(), QStringList());
    }

    // When the relogin is refused, the callback never runs and the navigation stack holds only the
    // login route. User name, password and the old bearer token all survive.
    void refusedReloginNavigatesAndKeepsTheSession()
    {
        ControllerFixture f;
        f.signIn();
        f.session().bearerToken = QStringLiteral("old-token");
        f.refuseLogin();
        bool called = false;
        QCOMPARE(finish(Relogin(f.page).tokenMaker([&called](QString) -> QCoro::Task<void> {
                     called = true;
                     co_return;
                 })),
                 QString());
        QVERIFY(!called);
        QCOMPARE(f.routes(), QStringList{QStringLiteral("/sighUp_app")});
        QCOMPARE(f.session().userName.get(), QString::fromLatin1(ControllerFixture::userName));
        QCOMPARE(f.session().password.get(), QString::fromLatin1(ControllerFixture::password));
        QCOMPARE(f.session().bearerToken.get(), QStringLiteral("old-token"));
    }

    void failureOfTheCallbackReachesTheCaller()
    {
        ControllerFixture f;
        f.signIn();
        // The co_return after the throw makes the lambda a coroutine, so the exception surfaces
        // when it is awaited. finish must then return the exception's message, "inner failure".
        const QString error = finish(Relogin(f.page).tokenMaker([](QString) -> QCoro::Task<void> {
            throw std::runtime_error("inner failure");
            co_return;
        }));
        QCOMPARE(error, QStringLiteral("inner failure"));
    }

    // Only an exact match with the client's 0.0.1 passes a publisher. "0.0.1 " with a trailing
    // space fails as a newer version does, with the update marker stored and a blue banner.
    // Refusals, a non-text version and HTTP failures fail silently with appVersion left empty. An
    // administrator passes even on a newer version but gets a warning banner.
    void versionGate_data()
    {
        QTest::addColumn<FakeBackend::Reply>("reply");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("appVersion");
        QTest::addColumn<bool>("banner");
        QTest::addColumn<bool>("admin");
        QTest::newRow("same") << FakeBackend::envelope(200, Json{{"version", "0.0.1"}}) << "pass" << "0.0.1" << false
                              << false;
        QTest::newRow("newer") << FakeBackend::envelope(200, Json{{"version", "0.0.2"}}) << "fail" << "update the app !"
                               << true << false;
        QTest::newRow("trailing space") << FakeBackend::envelope(200, Json{{"version", "0.0.1 "}}) << "fail"
                                        << "update the app !" << true << false;
        QTest::newRow("refused") << FakeBackend::envelope(500, "no") << "fail" << "" << false << false;
        QTest::newRow("version not text") << FakeBackend::envelope(200, Json{{"version", 1}}) << "fail" << "" << false
                                          << false;
        QTest::newRow("http failure") << FakeBackend::Reply{.status = 500, .body = "oops"} << "fail" << "" << false
                                      << false;
        // The administrator gets in to put the version right, told that publishers are locked out.
        QTest::newRow("newer, administrator") << FakeBackend::envelope(200, Json{{"version", "0.0.2"}}) << "pass"
                                              << "0.0.2" << true << true;
        QTest::newRow("same, administrator") << FakeBackend::envelope(200, Json{{"version", "0.0.1"}}) << "pass"
                                             << "0.0.1" << false << true;
    }
    void versionGate()
    {
        QFETCH(FakeBackend::Reply, reply);
        QFETCH(QString, outcome);
        QFETCH(QString, appVersion);
        QFETCH(bool, banner);
        QFETCH(bool, admin);
        ControllerFixture f;
        f.signIn();
        // is_admin in the stored user record decides which branch the gate takes.
        f.session().userRecord = Json{{"username", "someone"}, {"is_admin", admin}};
        f.backend.on("/get_version", reply);
        QString seen;
        QCOMPARE(finish(VersionGate(f.page).get([&] { seen += "pass"; }, [&] { seen += "fail"; })), QString());
        settle();
        QCOMPARE(seen, outcome);
        QCOMPARE(f.session().appVersion.get(), appVersion);
        QCOMPARE(f.banners.size(), banner ? 1 : 0);
        if (banner && !admin)
            QCOMPARE(f.banners.first(), (SeenBanner{"update required", "please update the app", blue}));
        if (banner && admin)
            QVERIFY(f.banners.first().text.contains("Publishers with this client cannot log in"));
        // The gate logs in again before asking for the version, and it sends nothing else.
        QCOMPARE(f.paths(), (QStringList{"/login", "/get_version"}));
        QCOMPARE(f.leakedSecrets(), QStringList());
    }

    // A refused relogin stops the gate before either of its callbacks can run.
    void versionGateAfterRefusedReloginCallsNothing()
    {
        ControllerFixture f;
        f.signIn();
        f.refuseLogin();
        bool called = false;
        QCOMPARE(finish(VersionGate(f.page).get([&] { called = true; }, [&] { called = true; })), QString());
        QVERIFY(!called);
        QCOMPARE(f.routes(), QStringList{QStringLiteral("/sighUp_app")});
    }

    void logoutClearsTheSessionAndLeavesOnlyTheLoginScreen()
    {
        ControllerFixture f;
        f.signIn();
        f.session().bearerToken = QStringLiteral("t");
        f.session().userRecord = Json{{"id", 3}};
        // A second page is pushed so the test shows logout clears the whole stack, not just the
        // top page.
        f.navigator->pushNow(PageRoute{{QStringLiteral("/second"), {}}, [] { return new QWidget; }});
        // Logout runs from that second page.
        QCOMPARE(finish(logOut(f.navigator->currentPage())), QString());
        QCOMPARE(f.routes(), QStringList{QStringLiteral("/sighUp_app")});
        QCOMPARE(f.session().userName.get(), QString());
        QCOMPARE(f.session().password.get(), QString());
        QCOMPARE(f.session().bearerToken.get(), QString());
    }

    // A deleted widget leaves the QPointer null. With no context, a refused relogin must raise no
    // banner and must not navigate, so the route stays /start. An empty callback is enough here
    // because a refused login never calls it.
    void contextGoneSkipsBannersAndNavigation()
    {
        ControllerFixture f;
        f.signIn();
        f.refuseLogin();
        auto *orphan = new QWidget;
        QPointer<QWidget> gone(orphan);
        delete orphan;
        QCOMPARE(finish(Relogin(gone).tokenMaker({})), QString());
        QCOMPARE(f.routes(), QStringList{QStringLiteral("/start")});
    }

    // A token in the login reply and a user record in the second reply give success with no
    // banner. A 401 shows the backend's text, or a fixed text when the message is null. A plain
    // string in a 200 counts as an invalid reply. A failing user fetch gives a generic message.
    void infoControllerOutcomes_data()
    {
        QTest::addColumn<FakeBackend::Reply>("login");
        QTest::addColumn<FakeBackend::Reply>("user");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("bannerText");
        QTest::newRow("success") << FakeBackend::envelope(200, Json{{"token", "new-token"}})
                                 << FakeBackend::envelope(200, Json{{"id", 9}}) << "success" << "Welcome Back to Quillet";
        QTest::newRow("refusal keeps the backend text")
            << FakeBackend::envelope(401, "credentials not found") << FakeBackend::Reply{} << "failure"
            << "credentials not found";
        QTest::newRow("refusal without text") << FakeBackend::envelope(401, nullptr) << FakeBackend::Reply{}
                                              << "failure" << "Unknown error occurred.";
        QTest::newRow("text message") << FakeBackend::envelope(200, "hello") << FakeBackend::Reply{} << "failure"
                                      << "Invalid server response.";
        QTest::newRow("user record fails") << FakeBackend::envelope(200, Json{{"token", "new-token"}})
                                           << FakeBackend::Reply{.status = 500, .body = "oops"} << "failure"
                                           << "An unexpected error occurred.";
    }
    void infoControllerOutcomes()
    {
        QFETCH(FakeBackend::Reply, login);
        QFETCH(FakeBackend::Reply, user);
        QFETCH(QString, outcome);
        QFETCH(QString, bannerText);
        ControllerFixture f;
        f.signIn();
        // An old token and record are seeded so the failure rows can show the record unchanged.
        // Only a success replaces both.
        f.session().bearerToken = QStringLiteral("old-token");
        f.session().userRecord = Json{{"id", 1}};
        f.backend.on("/login", login);
        f.backend.on("/get_user", user);
        QString seen;
        QCOMPARE(finish(RefreshUserController(f.page).control([&] { seen += "success"; }, [&] { seen += "failure"; })),
                 QString());
        settle();
        QCOMPARE(seen, outcome);
        if (outcome == "success") {
            // A refresh is a load: whatever it opens next, it says nothing of a login.
            QCOMPARE(f.banners, QList<SeenBanner>());
        } else {
            QCOMPARE(f.banners.size(), 1);
            QCOMPARE(f.banners.first().text, bannerText);
            QCOMPARE(f.banners.first().title, QStringLiteral("Login Failed"));
        }
        if (outcome == "success") {
            QCOMPARE(f.session().bearerToken.get(), QStringLiteral("new-token"));
            QCOMPARE(f.session().userRecord.get(), (Json{{"id", 9}}));
        } else {
            QCOMPARE(f.session().userRecord.get(), (Json{{"id", 1}}));
        }
        QCOMPARE(f.leakedSecrets(), QStringList());
    }

    // With no signIn, the fixture's stored credentials must be refused before any request is sent.
    // The result is one red Login Failed banner and the failure callback.
    void infoControllerRejectsStoredCredentialsThatNoLongerValidate()
    {
        ControllerFixture f;
        bool failed = false;
        QCOMPARE(finish(RefreshUserController(f.page).control([] {}, [&] { failed = true; })), QString());
        settle();
        QVERIFY(failed);
        QVERIFY(f.backend.requests().isEmpty());
        QCOMPARE(f.banners.size(), 1);
        QCOMPARE(f.banners.first().title, QStringLiteral("Login Failed"));
        QCOMPARE(f.banners.first().colour, red);
    }

    // Mid-session, an authorised request that does not get through shows the red banner and
    // leaves the session and the page as they were.
    void networkFailureMidSessionKeepsTheSession()
    {
        ControllerFixture f;
        f.signIn();
        // The state is captured before the call so it can be compared after the failed load.
        const Json stored = Json::array({applicationRecord(3)});
        f.session().applications = stored;
        const QString userName = f.session().userName.get();
        const QString password = f.session().password.get();
        const QStringList routes = f.routes();
        // A bare 503 with no envelope stands for a request that did not get through.
        f.backend.on("/get_user_apps", {.status = 503, .body = "down"});
        QString seen;
        QCOMPARE(finish(LoadApplicationsController(f.page).getApplicationList([&](const Json &) { seen += "success"; },
                                                                                [&] { seen += "failure"; })),
                 QString());
        settle();
        QCOMPARE(seen, QStringLiteral("failure"));
        QCOMPARE(f.banners, (QList<SeenBanner>{{"Failed", "Couldn't get the ApplicationList", red}}));
        QCOMPARE(f.session().userName.get(), userName);
        QCOMPARE(f.session().password.get(), password);
        QVERIFY(f.session().applications.get() == stored);
        QCOMPARE(f.routes(), routes);
    }
};

QUILLET_TEST(SessionServicesTest)
#include "SessionServicesTest.moc"

/*
 * Runs the account controllers for login, sign-up, the reset code and password, verification and
 * profile completion against a ControllerFixture whose FakeBackend answers each path with a
 * scripted Reply. Each test scripts replies with backend.on and starts a controller operation. It
 * hands the result to finish and expects an empty string back, then lets the event loop run with
 * settle or a QTRY macro. It then checks the banners shown, the routes left on the navigator, the
 * request paths in order, the session fields, and that leakedSecrets found nothing. Each _data
 * slot fills QTest columns that the matching test reads row by row with QFETCH.
 */
#include <QLineEdit>
#include <QTest>
#include <nlohmann/json.hpp>

#include "ControllerFixture.h"
#include "StartChain.h"
#include "Fixtures.h"
#include "TestRegistry.h"
#include "controllers/account/CompleteProfileController.h"
#include "controllers/account/LoginController.h"
#include "controllers/account/ResetPasswordController.h"
#include "controllers/account/SendResetCodeController.h"
#include "controllers/account/SignUpController.h"
#include "controllers/account/VerifyAccountController.h"

class AccountControllersTest : public QObject
{
    Q_OBJECT

    static QString runLogin(ControllerFixture &f, const QString &identifier, const QString &password, int *failures)
    {
        // The line edits are locals of this frame, so the login is handed to finish here while
        // they still exist.
        QLineEdit idField(identifier), passwordField(password);
        // LoginController takes the password field before the identifier field; the failure
        // callback counts into *failures, so tests can assert it ran exactly once or not at all.
        return finish(LoginController(f.page, &passwordField, &idField).login([failures] { ++*failures; }));
    }

    // The reset form of "someone" with the fixture's password; seen collects the callbacks run.
    static QString runReset(ControllerFixture &f, const QString &code, QString *seen)
    {
        ResetPasswordController reset(f.page);
        // Both password fields get the same value, so none of these tests reaches a mismatch
        // between them.
        reset.newPassword = QString::fromLatin1(ControllerFixture::password);
        reset.confirmPassword = QString::fromLatin1(ControllerFixture::password);
        reset.resetCode = code;
        reset.identifier = QStringLiteral("someone");
        // seen collects "success" or "failure" in call order, so a doubled or mixed callback shows
        // up as a longer string than the one expected.
        return finish(reset.resetPassword([seen] { *seen += "success"; }, [seen] { *seen += "failure"; }));
    }

    // A stored session from an earlier login.
    static void seedPrevious(ControllerFixture &f)
    {
        // loginStopsEarly compares all four of these values afterwards, so any write to the
        // session during a failed login fails that test.
        f.session().bearerToken = QStringLiteral("previous-token");
        f.session().userName = QStringLiteral("previous_user");
        f.session().password = QStringLiteral("Previous#Pass1");
        f.session().userRecord = Json{{"id", 1}};
    }

private Q_SLOTS:
    // Each row gives the identifier typed, the replies for /login and /get_user, the one banner
    // expected, and how many requests reach the backend before the login stops.
    void loginStopsEarly_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<FakeBackend::Reply>("login");
        QTest::addColumn<FakeBackend::Reply>("user");
        QTest::addColumn<SeenBanner>("banner");
        QTest::addColumn<int>("requests");
        // none fills the reply columns for endpoints that the row's flow does not reach; the
        // request count column checks that they are not reached.
        const FakeBackend::Reply none;
        // With an empty identifier the controller stops before any request, hence the count of 0.
        QTest::newRow("empty identifier")
            << "" << none << none
            << SeenBanner{"Failed", "Email or phone number or userName is required.", red} << 0;
        QTest::newRow("credentials not found")
            << "someone" << FakeBackend::envelope(401, "credentials not found") << none
            << SeenBanner{"Login Failed", "wrong password or userName not found", red} << 1;
        QTest::newRow("other refusal") << "someone" << FakeBackend::envelope(403, "blocked") << none
                                       << SeenBanner{"Login Failed", "Unknown error occurred.", red} << 1;
        // A 200 whose message is text rather than an object with a token is reported in orange700,
        // not red.
        QTest::newRow("text message") << "someone" << FakeBackend::envelope(200, "welcome") << none
                                      << SeenBanner{"Login Failed", "Invalid server response.", orange700} << 1;
        // Here /login succeeds and /get_user answers 500, so two requests are made, /login then
        // /get_user, before the login stops.
        QTest::newRow("user record fails")
            << "someone" << FakeBackend::envelope(200, Json{{"token", ControllerFixture::token}})
            << FakeBackend::Reply{.status = 500, .body = "oops"}
            << SeenBanner{"Login Failed", "An unexpected error occurred.", red} << 2;
        QTest::newRow("http failure") << "someone" << FakeBackend::Reply{.status = 500, .body = "down"} << none
                                      << SeenBanner{"Login Failed", "An unexpected error occurred.", red} << 1;
    }
    // Every early end calls onFailure once, shows one banner and leaves the previous session.
    void loginStopsEarly()
    {
        QFETCH(QString, identifier);
        QFETCH(FakeBackend::Reply, login);
        QFETCH(FakeBackend::Reply, user);
        QFETCH(SeenBanner, banner);
        QFETCH(int, requests);
        ControllerFixture f;
        seedPrevious(f);
        f.backend.on("/login", login);
        f.backend.on("/get_user", user);
        int failures = 0;
        // The returned string must be empty; the failure count and the banner are checked only
        // after settle lets queued work run.
        QCOMPARE(runLogin(f, identifier, QString::fromLatin1(ControllerFixture::password), &failures), QString());
        settle();
        QCOMPARE(failures, 1);
        QCOMPARE(f.banners, QList<SeenBanner>{banner});
        QCOMPARE(f.backend.requests().size(), requests);
        // These session checks prove that a failed login leaves the seeded session as it was, even
        // in the row where a token was received before /get_user failed.
        QCOMPARE(f.session().bearerToken.get(), QStringLiteral("previous-token"));
        QCOMPARE(f.session().userName.get(), QStringLiteral("previous_user"));
        QCOMPARE(f.session().password.get(), QStringLiteral("Previous#Pass1"));
        QCOMPARE(f.session().userRecord.get(), (Json{{"id", 1}}));
        QCOMPARE(f.leakedSecrets(), QStringList());
    }

    void loginWithoutApplicationsOpensHome()
    {
        ControllerFixture f;
        // A non-empty admobData is seeded, so the later check that it is an empty array shows that
        // the login replaced it.
        f.session().admobData = Json::array({Json{{"DATE", "20260101"}}});
        f.backend.on("/login", FakeBackend::envelope(200, Json{{"token", ControllerFixture::token}}));
        // The user record carries its own password field, yet the session is later expected to
        // hold the typed password, not this value.
        f.backend.on("/get_user", FakeBackend::envelope(200, Json{{"id", 5}, {"password", "hash"}}));
        f.backend.on("/get_user_apps", FakeBackend::envelope(200, applicationPage(1, 0, 0)));
        f.backend.on("/get_version", FakeBackend::envelope(200, Json{{"version", "0.0.1"}}));
        int failures = 0;
        QCOMPARE(runLogin(f, QString::fromLatin1(ControllerFixture::userName),
                          QString::fromLatin1(ControllerFixture::password), &failures),
                 QString());
        // QTRY polls until the route list is exactly the home route, since the chain finishes
        // asynchronously.
        QTRY_COMPARE(f.routes(), QStringList{"/Home_app"});
        QCOMPARE(failures, 0);
        // The application list and the version check go side by side, each with its own login.
        QCOMPARE(sortedPaths(f.paths()), startChain);
        QCOMPARE(f.paths().mid(0, 2), (QStringList{"/login", "/get_user"}));
        QCOMPARE(f.session().bearerToken.get(), QString::fromLatin1(ControllerFixture::token));
        QCOMPARE(f.session().userName.get(), QString::fromLatin1(ControllerFixture::userName));
        QCOMPARE(f.session().password.get(), QString::fromLatin1(ControllerFixture::password));
        QCOMPARE(f.session().userRecord.get().value("id", 0), 5);
        // Both stored lists end empty, including the admobData seeded before the login.
        QCOMPARE(f.session().admobData.get(), Json::array());
        QCOMPARE(f.session().applications.get(), Json::array());
        // The loads of the chain say nothing when they succeed: one banner for the login.
        settle();
        QCOMPARE(f.banners, (QList<SeenBanner>{{"Login Successful", "Welcome Back to Quillet", green}}));
        QCOMPARE(f.leakedSecrets(), QStringList());
    }

    void loginSelectsTheFirstApplication()
    {
        ControllerFixture f;
        f.backend.on("/login", FakeBackend::envelope(200, Json{{"token", ControllerFixture::token}}));
        f.backend.on("/get_user", FakeBackend::envelope(200, Json{{"id", 5}}));
        f.backend.on("/get_user_apps", FakeBackend::envelope(200, applicationPage(7, 2, 2)));
        f.backend.on("/get_app_statistics",
                     FakeBackend::envelope(200, Json{{"report", Json::array({Json{{"DATE", "20260101"}}})},
                                                     {"apps", Json::array()},
                                                     {"adunits", Json::array()}}));
        f.backend.on("/get_total_earning", FakeBackend::envelope(200, "1500000"));
        f.backend.on("/get_version", FakeBackend::envelope(200, Json{{"version", "0.0.2"}}));
        int failures = 0;
        QCOMPARE(runLogin(f, QString::fromLatin1(ControllerFixture::userName),
                          QString::fromLatin1(ControllerFixture::password), &failures),
                 QString());
        // Version 0.0.2 turns appVersion into the text "update the app !", which the outdated row
        // of theHomeWaitsForBothHalvesOfTheStart also treats as outdated.
        QTRY_COMPARE(f.session().appVersion.get(), QStringLiteral("update the app !"));
        QTRY_COMPARE(f.session().totalAmount.get(), 1500000);
        settle();
        // With an outdated version the home shell is not opened, even though an application was
        // selected.
        QCOMPARE(f.routes(), QStringList{"/start"});
        // The id, name and screenshots expected here come from the first record of the page that
        // applicationPage built for this test.
        QCOMPARE(f.session().admobAppId.get(), 7);
        QCOMPARE(f.session().appName.get(), QStringLiteral("App 7"));
        QCOMPARE(f.session().appScreenShots.get(), (QStringList{"s1.png", "s2.png"}));
        QCOMPARE(f.session().totalAmount.get(), 1500000);
        // admobData holds the single report row from the /get_app_statistics reply.
        QCOMPARE(f.session().admobData.get().size(), 1u);
        // The statistics request carries the application id as the string "7", not as a number.
        QCOMPARE(f.backend.lastRequest("/get_app_statistics").json()["app_id"], "7");
        // In the order the chain asked for them, one after the other.
        QTRY_COMPARE(f.banners.size(), 2);
        QCOMPARE(f.banners, (QList<SeenBanner>{{"Login Successful", "Welcome Back to Quillet", green},
                                               {"update required", "please update the app", blue}}));
        QCOMPARE(f.leakedSecrets(), QStringList());
    }

    // The version is asked while the applications are still on their way; the home shell opens
    // only once both have passed, and never after an outdated version.
    void theHomeWaitsForBothHalvesOfTheStart_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QStringList>("routes");
        // Each row gives the version the backend reports and the route list expected once both
        // halves have finished.
        QTest::newRow("current") << QStringLiteral("0.0.1") << QStringList{"/Home_app"};
        QTest::newRow("outdated") << QStringLiteral("0.0.2") << QStringList{"/start"};
    }

    void theHomeWaitsForBothHalvesOfTheStart()
    {
        QFETCH(QString, version);
        QFETCH(QStringList, routes);
        ControllerFixture f;
        f.backend.on("/login", FakeBackend::envelope(200, Json{{"token", ControllerFixture::token}}));
        f.backend.on("/get_user", FakeBackend::envelope(200, Json{{"id", 5}}));
        // The application list is answered after 1200 ms, well after the 800 ms within which the
        // version must be asked and stored.
        FakeBackend::Reply slowList = FakeBackend::envelope(200, applicationPage(1, 0, 0));
        slowList.delayMs = 1200;
        f.backend.on("/get_user_apps", slowList);
        f.backend.on("/get_version", FakeBackend::envelope(200, Json{{"version", version.toStdString()}}));
        int failures = 0;
        QLineEdit idField(QString::fromLatin1(ControllerFixture::userName));
        QLineEdit passwordField(QString::fromLatin1(ControllerFixture::password));
        // The operation is kept in running instead of being passed to finish, so the test can look
        // at the state while it is still in flight. It is destroyed before the two line edits
        // declared above it.
        auto running = LoginController(f.page, &passwordField, &idField).login([&failures] { ++failures; });
        // Asked and answered well before the list's answer, which the home shell still waits for.
        QTRY_COMPARE_WITH_TIMEOUT(f.backend.requestsTo("/get_version").size(), 1, 800);
        QTRY_VERIFY_WITH_TIMEOUT(!f.session().appVersion.get().isEmpty(), 800);
        // The version is already known but the list has not arrived, so the home route must not be
        // open yet.
        QVERIFY(!f.routes().contains(QStringLiteral("/Home_app")));
        // 1800 ms covers the list's 1200 ms delay, so by then both halves have finished and the
        // final routes can be compared.
        settle(1800);
        QCOMPARE(f.routes(), routes);
        QCOMPARE(failures, 0);
    }

    void loginWithAnApplicationWithoutScreenshotsOpensHome()
    {
        ControllerFixture f;
        // A stale screenshot list is seeded; selecting an application whose record has none must
        // replace it with an empty list.
        f.session().appScreenShots = QStringList{"old.png"};
        f.backend.on("/login", FakeBackend::envelope(200, Json{{"token", ControllerFixture::token}}));
        f.backend.on("/get_user", FakeBackend::envelope(200, Json{{"id", 5}}));
        f.backend.on("/get_user_apps",
                     FakeBackend::envelope(200, Json{{"data", Json::array({applicationRecord(3, false)})}, {"total", 1}}));
        // The statistics reply is an empty string and the total earning is "0", yet the chain
        // still reaches the home route.
        f.backend.on("/get_app_statistics", FakeBackend::envelope(200, ""));
        f.backend.on("/get_total_earning", FakeBackend::envelope(200, "0"));
        f.backend.on("/get_version", FakeBackend::envelope(200, Json{{"version", "0.0.1"}}));
        int failures = 0;
        QCOMPARE(runLogin(f, QString::fromLatin1(ControllerFixture::userName),
                          QString::fromLatin1(ControllerFixture::password), &failures),
                 QString());
        QTRY_COMPARE(f.routes(), QStringList{"/Home_app"});
        QCOMPARE(f.session().admobAppId.get(), 3);
        QCOMPARE(f.session().appScreenShots.get(), QStringList());
    }

    void signUpOutcomes_data()
    {
        // Each row gives the user name typed, the /signup and /get_user replies, the callback
        // expected to run, and the banners expected in order.
        QTest::addColumn<QString>("userName");
        QTest::addColumn<FakeBackend::Reply>("reply");
        QTest::addColumn<FakeBackend::Reply>("user");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QList<SeenBanner>>("banners");
        const FakeBackend::Reply record = FakeBackend::envelope(200, Json{{"id", 1}});
        const FakeBackend::Reply accepted = FakeBackend::envelope(200, Json{{"token", ControllerFixture::token}});
        QTest::newRow("success") << "new_user" << accepted << record << "success"
                                 << QList<SeenBanner>{{"SignUp Successful", "Welcome to Quillet", green}};
        // A failing /get_user after an accepted sign-up still counts as success, with the same
        // banner.
        QTest::newRow("success, record unreadable")
            << "new_user" << accepted << FakeBackend::Reply{.status = 500, .body = "x"} << "success"
            << QList<SeenBanner>{{"SignUp Successful", "Welcome to Quillet", green}};
        QTest::newRow("refused") << "new_user" << FakeBackend::envelope(409, "user exists") << record << "failure"
                                 << QList<SeenBanner>{{"SignUp Failed", "user exists", red}};
        // A refusal whose message is an object rather than text runs onFailure and shows no banner
        // at all.
        QTest::newRow("refused with an object") << "new_user" << FakeBackend::envelope(409, Json{{"a", 1}}) << record
                                                << "failure" << QList<SeenBanner>{};
    }
    void signUpOutcomes()
    {
        QFETCH(QString, userName);
        QFETCH(FakeBackend::Reply, reply);
        QFETCH(FakeBackend::Reply, user);
        QFETCH(QString, outcome);
        QFETCH(QList<SeenBanner>, banners);
        ControllerFixture f;
        f.backend.on("/signup", reply);
        f.backend.on("/get_user", user);
        // SignUpController takes the email, password and name fields in that order; only the name
        // varies between rows.
        QLineEdit email("someone@gmail.com"), password(ControllerFixture::password), name(userName);
        QString seen;
        QCOMPARE(finish(SignUpController(f.page, &email, &password, &name)
                            .signUp([&] { seen += "success"; }, [&] { seen += "failure"; })),
                 QString());
        settle();
        QCOMPARE(seen, outcome);
        QCOMPARE(f.banners, banners);
        // The typed name is sent under the "username" key of the /signup body.
        QCOMPARE(f.backend.lastRequest("/signup").json()["username"], userName.toStdString());
        QCOMPARE(f.leakedSecrets(), QStringList());
    }

    void signUpValidationIsOrange()
    {
        ControllerFixture f;
        // The empty name makes the form invalid, so no request is made and the banner is orange900
        // rather than red.
        QLineEdit email("someone@gmail.com"), password(ControllerFixture::password), name("");
        bool failed = false;
        // An empty success callback is passed, since only onFailure is expected to run.
        QCOMPARE(finish(SignUpController(f.page, &email, &password, &name).signUp({}, [&] { failed = true; })),
                 QString());
        settle();
        QVERIFY(failed);
        QVERIFY(f.backend.requests().isEmpty());
        QCOMPARE(f.banners.size(), 1);
        QCOMPARE(f.banners.first().colour, orange900);
    }

    void resetCodeAndPassword()
    {
        ControllerFixture f;
        f.backend.on("/send_reset_password_otp", FakeBackend::envelope(200, "sent"));
        f.backend.on("/reset_password", FakeBackend::envelope(200, "ok"));
        SendResetCodeController send(f.page);
        send.identifier = QStringLiteral("someone");
        bool sent = false;
        // sent is checked without settle, so the success callback has already run by the time
        // finish returns.
        QCOMPARE(finish(send.sendResetPasswordOtp([&] { sent = true; })), QString());
        QVERIFY(sent);

        QString seen;
        QCOMPARE(runReset(f, QStringLiteral("00123"), &seen), QString());
        settle();
        QCOMPARE(seen, QStringLiteral("success"));
        const Json body = f.backend.lastRequest("/reset_password").json();
        // The body does not hold "00123" but does hold "123", so the code reaches the backend
        // without its leading zeros.
        QCOMPARE(body.dump().find("00123"), std::string::npos);
        QVERIFY(body.dump().find("123") != std::string::npos);
        // The reset banner has empty text even though the reply's message was "ok".
        QCOMPARE(f.banners, (QList<SeenBanner>{{"Code Sent Successfully", "sent", green},
                                               {"Password Reset Successfully", "", green}}));
        QCOMPARE(f.leakedSecrets(), QStringList());
    }

    void resetFailures_data()
    {
        QTest::addColumn<FakeBackend::Reply>("reply");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<SeenBanner>("banner");
        // A refusal shows the server's message in its banner, while an HTTP failure shows a fixed
        // error text instead.
        QTest::newRow("refused") << FakeBackend::envelope(400, "bad code") << "failure"
                                 << SeenBanner{"Reset Password Failed", "bad code", red};
        QTest::newRow("http failure") << FakeBackend::Reply{.status = 500, .body = "x"} << "failure"
                                      << SeenBanner{"Error", "An error occurred while resetting the password.", red};
    }
    void resetFailures()
    {
        QFETCH(FakeBackend::Reply, reply);
        QFETCH(QString, outcome);
        QFETCH(SeenBanner, banner);
        ControllerFixture f;
        f.backend.on("/reset_password", reply);
        QString seen;
        QCOMPARE(runReset(f, QStringLiteral("12345"), &seen), QString());
        settle();
        QCOMPARE(seen, outcome);
        QCOMPARE(f.banners, QList<SeenBanner>{banner});
        QCOMPARE(f.leakedSecrets(), QStringList());
    }

    void verifyRunsSuccessOnceAfterTheRefresh()
    {
        ControllerFixture f;
        // After signIn, each authorised operation logs in again before its request, as the
        // expected paths show.
        f.signIn();
        f.backend.on("/verify_otp", FakeBackend::envelope(200, "ok"));
        f.backend.on("/get_user", FakeBackend::envelope(200, Json{{"id", 2}, {"is_verified", true}}));
        VerifyAccountController verify(f.page);
        verify.code = QStringLiteral("482913");
        int successes = 0, failures = 0;
        QCOMPARE(finish(verify.verify([&] { ++successes; }, [&] { ++failures; })), QString());
        // QTRY waits for the first success; the settle and the second check then prove that it
        // does not run again.
        QTRY_COMPARE(successes, 1);
        settle();
        QCOMPARE(successes, 1);
        QCOMPARE(failures, 0);
        QCOMPARE(f.session().userRecord.get().value("is_verified", false), true);
        // The code is posted after one /login, then the user is refreshed with a second /login and
        // /get_user, and success comes only after that refresh has stored the new record.
        QCOMPARE(f.paths(), (QStringList{"/login", "/verify_otp", "/login", "/get_user"}));
        // The typed verification code must not appear on the console.
        QVERIFY(!f.console().lines().join('\n').contains("482913"));
        QCOMPARE(f.leakedSecrets(), QStringList());
    }

    void completeProfileClosesThePageAndSucceedsAfterTheRefresh()
    {
        ControllerFixture f;
        f.signIn();
        f.backend.on("/complete_profile", FakeBackend::envelope(200, "saved"));
        f.backend.on("/get_user", FakeBackend::envelope(200, Json{{"id", 2}, {"full_name", "Sara Example"}}));
        // A /profile page is pushed and the controller is bound to it, so the later route check
        // can show that this page was closed.
        f.navigator->pushNow(PageRoute{{QStringLiteral("/profile"), {}}, [] { return new QWidget; }});
        CompleteProfileController profile(f.navigator->currentPage());
        profile.fullName = QStringLiteral("Sara Example");
        profile.secondaryPhone = QStringLiteral("09123456789");
        profile.telegramId = QStringLiteral("@sara_example");
        int successes = 0, failures = 0;
        QCOMPARE(finish(profile.completeProfile([&] { ++successes; }, [&] { ++failures; })), QString());
        QTRY_COMPARE(successes, 1);
        settle();
        QCOMPARE(successes, 1);
        QCOMPARE(failures, 0);
        // Only /start is left, so the /profile page was popped on success.
        QCOMPARE(f.routes(), QStringList{"/start"});
        QCOMPARE(f.paths(), (QStringList{"/login", "/complete_profile", "/login", "/get_user"}));
        const Json body = f.backend.lastRequest("/complete_profile").json();
        // The telegram id is sent in the body as typed.
        QVERIFY(body.dump().find("@sara_example") != std::string::npos);
        QCOMPARE(f.session().userRecord.get().value("full_name", std::string()), "Sara Example");
    }

    void refusedReloginStopsEveryAuthorisedAccountOperation()
    {
        ControllerFixture f;
        f.signIn();
        // refuseLogin makes the re-login fail, so each operation stops at its /login.
        f.refuseLogin();
        VerifyAccountController verify(f.page);
        verify.code = QStringLiteral("482913");
        CompleteProfileController profile(f.page);
        profile.fullName = QStringLiteral("Sara Example");
        profile.secondaryPhone = QStringLiteral("09123456789");
        profile.telegramId = QStringLiteral("@sara_example");
        bool called = false;
        // Both operations are finished one after the other with callbacks that set the same flag,
        // so any callback that runs fails the test.
        QCOMPARE(finish(verify.verify([&] { called = true; }, [&] { called = true; })), QString());
        QCOMPARE(finish(profile.completeProfile([&] { called = true; }, [&] { called = true; })), QString());
        settle();
        QVERIFY(!called);
        // One /login per operation and nothing else reaches the backend.
        QCOMPARE(f.paths(), (QStringList{"/login", "/login"}));
        // After the refused re-login the navigator is left with the "/sighUp_app" route alone.
        QCOMPARE(f.routes(), QStringList{"/sighUp_app"});
        // The stored user name is kept despite the refused login.
        QCOMPARE(f.session().userName.get(), QString::fromLatin1(ControllerFixture::userName));
    }
};

// The .moc include supplies the meta-object code for a Q_OBJECT class defined in this .cpp file.
QUILLET_TEST(AccountControllersTest)
#include "AccountControllersTest.moc"

// Plants a password, a token, one-time codes and OAuth secrets, runs the login chain, a re-login,
// every controller family and the image loading with every logging category on, and then looks
// for the planted values in everything that was written: the console, the message handler,
// stdout and stderr, the box files and the image disk cache.
#include <QTest>
#include <QUrl>
#include <nlohmann/json.hpp>

#include "CanaryScan.h"
#include "ControllerFixture.h"
#include "Fixtures.h"
#include "Operations.h"
#include "TaskRunner.h"
#include "TestRegistry.h"
#include "common/Clock.h"
#include "controllers/account/CompleteProfileController.h"
#include "controllers/account/LoginController.h"
#include "controllers/account/ResetPasswordController.h"
#include "controllers/account/SendResetCodeController.h"
#include "controllers/account/SignUpController.h"
#include "controllers/account/VerifyAccountController.h"
#include "controllers/publisher/HourlyStatisticsRefresh.h"
#include "controllers/session/VersionGate.h"
#include "controllers/session/RefreshUserController.h"
#include "net/ImageLoader.h"

namespace {

const char *const plantedPassword = "Can\"ary#Pass9/x";
const char *const plantedToken = "canary.tok/en+7f3a==";
// Both codes are digit strings with no leading zero, so a body that drops leading zeros still
// contains them as written, which the check on the /reset_password body needs.
const char *const plantedResetCode = "61842";
const char *const plantedVerifyCode = "73915";
const char *const plantedAccessToken = "canary-access-token-b81";
const char *const plantedRefreshToken = "canary-refresh-token-c92";
const char *const plantedClientSecret = "planted-client-secret";

// Each entry pairs a label for the report with the value searched for; every place scanned at the
// end is checked against all seven.
const canary::Secrets planted{{QStringLiteral("password"), plantedPassword},
                              {QStringLiteral("token"), plantedToken},
                              {QStringLiteral("reset code"), plantedResetCode},
                              {QStringLiteral("verification code"), plantedVerifyCode},
                              {QStringLiteral("access token"), plantedAccessToken},
                              {QStringLiteral("refresh token"), plantedRefreshToken},
                              {QStringLiteral("client secret"), plantedClientSecret}};

} // namespace

class CanaryTest : public QObject
{
    Q_OBJECT

    // Answers for every endpoint that the flows below reach.
    static void script(ControllerFixture &f)
    {
        FakeBackend &b = f.backend;
        b.on("/signup", FakeBackend::envelope(200, Json{{"token", plantedToken}}));
        b.on("/login", FakeBackend::envelope(200, Json{{"token", plantedToken}}));
        // The user record's password is a hash, not the planted password, so a hit for the
        // password cannot come from this reply.
        b.on("/get_user", FakeBackend::envelope(200, Json{{"id", 5}, {"username", "canary_user"}, {"password", "$argon2id$hash"}}));
        b.on("/get_user_apps", FakeBackend::envelope(200, applicationPage(1, 2, 2)));
        b.on("/get_all_apps", FakeBackend::envelope(200, applicationPage(1, 2, 2)));
        b.on("/get_app_statistics", FakeBackend::envelope(200, Json{{"report", Json::array({Json{{"DATE", "20261201"}}})},
                                                                     {"apps", Json::array()},
                                                                     {"adunits", Json::array()}}));
        b.on("/get_total_earning", FakeBackend::envelope(200, "2500000"));
        b.on("/get_version", FakeBackend::envelope(200, Json{{"version", "0.0.1"}}));
        b.on("/get_panels", FakeBackend::envelope(200, Json::array({Json{{"id", 1},
                                                                         {"name", "main"},
                                                                         {"access_token", plantedAccessToken},
                                                                         {"refresh_token", plantedRefreshToken}}})));
        // Every other endpoint the flows reach answers 200 "ok", so each operation takes its
        // success path unless a one-time failure is scripted later.
        for (const char *path : {"/send_reset_password_otp", "/reset_password", "/verify_otp", "/complete_profile",
                                 "/add_app", "/edit_app", "/provide_txt", "/create_adunit", "/delete_adunit",
                                 "/add_wallet", "/edit_wallet", "/change_app_status", "/set_app_thumbnail",
                                 "/set_app_screenshots", "/set_admob_id", "/set_txt_content", "/hard_delete_adunit",
                                 "/set_adunit_token", "/add_panel", "/update_report", "/get_admob_auth_url",
                                 "/set_version"})
            b.on(path, FakeBackend::envelope(200, "ok"));
        // The picture is served as image/png with a one-hour max-age, so it can be written to the
        // disk cache that is scanned at the end.
        b.on("/files/images/thumb.png", {.status = 200, .body = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'x'),
                                         .contentType = "image/png",
                                         .headers = {{"Cache-Control", "max-age=3600"}}});
    }

    static void runFlows(ControllerFixture &f, ImageLoader &images)
    {
        const QString user = QStringLiteral("canary_user");
        const QString password = QString::fromUtf8(plantedPassword);

        // Sign-up, then the whole login chain up to the home shell.
        finish(SignUpController(f.page, QStringLiteral("canary@example.invalid"), password, user).signUp({}, {}));
        finish(LoginController(f.page, password, user).login({}));
        // The chain finishes asynchronously, so this loop settles in 20 ms steps until the only
        // route is /Home_app or 10 s have passed.
        QDeadlineTimer home(10000);
        while (f.navigator->routeNames() != QStringList{"/Home_app"} && !home.hasExpired())
            settle(20);
        // Later controllers are bound to the home page, since the page they started on has been
        // replaced by then.
        f.page = f.navigator->currentPage();

        // A re-login that refreshes the session, and the account operations.
        finish(RefreshUserController(f.page).control({}, {}));
        SendResetCodeController send(f.page);
        send.identifier = user;
        finish(send.sendResetPasswordOtp({}));
        ResetPasswordController reset(f.page);
        reset.newPassword = password;
        reset.confirmPassword = password;
        reset.resetCode = QString::fromLatin1(plantedResetCode);
        reset.identifier = user;
        finish(reset.resetPassword({}, {}));
        VerifyAccountController verify(f.page);
        verify.code = QString::fromLatin1(plantedVerifyCode);
        finish(verify.verify({}, {}));
        CompleteProfileController profile(f.page);
        profile.fullName = QStringLiteral("Sara Example");
        profile.secondaryPhone = QStringLiteral("09123456789");
        profile.telegramId = QStringLiteral("@sara_example");
        finish(profile.completeProfile({}, {}));

        // Every publisher and admin operation, and the failure paths of a few.
        for (const auto &[name, run] : authorisedOperations())
            finish(run(f.page, {}, {}));
        // The next /login fails with 500, so the panel load takes its login-failure path.
        f.backend.onceOn("/login", {.status = 500, .body = "login down"});
        finish(LoadPanelsController(f.page).getPanel({}, {}));
        // The next /get_user fails with 503, so the refresh takes its failure path after a
        // successful login.
        f.backend.onceOn("/get_user", {.status = 503, .body = "user down"});
        finish(RefreshUserController(f.page).control({}, {}));
        // The wallet addition is refused once with 400, so the wallet controller takes its refused
        // path.
        f.backend.onceOn("/add_wallet", {.status = 400, .body = "bad wallet"});
        finish(authorisedOperations().at("AddWalletController")(f.page, {}, {}));
        finish(VersionGate(f.page).get({}, {}));

        // ManualClock fixes the time that the hourly refresh sees, and ScopedClock keeps it
        // installed until runFlows returns.
        ManualClock clock(QDateTime(QDate(2026, 12, 15), QTime(3, 10)));
        ScopedClock scoped(clock);
        HourlyStatisticsRefresh(f.page).overall();
        settle(500);

        // Pictures from the backend, cached on disk, and one that is missing.
        runTask(images.fetch(QUrl(f.backend.baseUrl() + "/files/images/thumb.png")));
        // The second fetch of the same URL can be served from the cache; missing.png has no
        // scripted reply, so it exercises a failing fetch.
        runTask(images.fetch(QUrl(f.backend.baseUrl() + "/files/images/thumb.png")));
        runTask(images.fetch(QUrl(f.backend.baseUrl() + "/files/images/missing.png")));
        settle(300);
    }

private Q_SLOTS:
    void plantedSecretsAppearNowhere()
    {
        ControllerFixture f(false);
        script(f);
        TempDataDir cacheRoot;
        const QString cacheDir = cacheRoot.path();
        ImageLoader images;
        images.setCacheDirectory(cacheDir);

        // Capture starts before the flows and stops right after them, so the handler and stream
        // output of every flow are held for the scan.
        canary::OutputCapture capture;
        runFlows(f, images);
        const canary::OutputCapture::Output output = capture.stop();
        // The boxes are closed after the capture so that their files hold everything written
        // before they are scanned.
        finish(BoxStore::closeAll());

        // The flows did run: the chain reached home, every endpoint was asked, the picture was cached.
        QStringList asked;
        for (const auto &r : f.backend.requests())
            asked << r.path;
        // Without these checks, an empty list of hits could come from flows that never ran.
        QCOMPARE(f.navigator->routeNames().first(), QStringLiteral("/Home_app"));
        QVERIFY(asked.contains("/get_version"));
        QVERIFY(asked.contains("/get_panels"));
        QVERIFY(asked.contains("/set_version"));
        QVERIFY(asked.contains("/verify_otp"));
        QVERIFY(images.isCached(QUrl(f.backend.baseUrl() + "/files/images/thumb.png")));
        // The picture request must carry no Authorization header, so the token is not sent along
        // with file fetches.
        QVERIFY(!f.backend.lastRequest("/files/images/thumb.png").hasHeader("Authorization"));
        QVERIFY(asked.count("/login") > 20);
        QVERIFY(!f.console().lines().isEmpty());
        QVERIFY(!output.streams.isEmpty());
        QVERIFY(!output.handler.isEmpty());
        // The planted values did travel where they belong.
        QVERIFY(f.backend.lastRequest("/reset_password").body.contains(plantedResetCode));
        // The /get_panels Authorization header ends with the planted token, so the token was in
        // real use during the run being scanned.
        QVERIFY(QString::fromUtf8(f.backend.lastRequest("/get_panels").header("Authorization")).endsWith(plantedToken));

        QStringList found;
        // Each source is scanned for every planted value, and the label names that source in any
        // hit reported.
        found << canary::hits(QStringLiteral("console"), f.console().lines().join('\n').toUtf8(), planted);
        found << canary::hits(QStringLiteral("message handler"), output.handler, planted);
        found << canary::hits(QStringLiteral("stdout/stderr"), output.streams, planted);
        found << canary::hitsInFiles(QStringLiteral("box"), f.dir.path(), planted);
        found << canary::hitsInFiles(QStringLiteral("image cache"), cacheDir, planted);
        // All hits are joined into the failure message, so one run lists every place where a value
        // was found.
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }
};

// The .moc include supplies the meta-object code for a Q_OBJECT class defined in this .cpp file.
QUILLET_TEST(CanaryTest)
#include "CanaryTest.moc"

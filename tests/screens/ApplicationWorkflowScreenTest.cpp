/*
 * Checks the account verification screen against a FakeBackend. Opening the screen fetches the
 * user and requests a code. A five-minute countdown keeps the resend link inactive until it runs
 * out. The code field filters what is typed, and verifying closes the page only when the backend
 * accepts. VerificationFixture seeds the session store with a bearer token and credentials and
 * installs default replies for the two opening requests. Tests that need a different reply replace
 * it before opening the screen, and the fixture's seconds() advances the countdown.
 */
#include <QtCore/qfloat16.h>
#include <QLineEdit>
#include <QTest>

#include "AccountScreenFixture.h"
#include "TestRegistry.h"
#include "common/Countdown.h"
#include "screens/login/ResendCountdownRow.h"
#include "screens/verification/AccountVerificationScreen.h"
#include "viewkit/TextLinkRow.h"
#include "viewkit/DetailText.h"
#include "viewkit/InputField.h"
#include "viewkit/MarkupLabel.h"

namespace {

// Every request must carry this value as "Bearer <token>" in its Authorization header.
const char *storedToken = "stored-token-1";

struct VerificationFixture : AccountScreenFixture
{
    VerificationFixture()
    {
        auto &session = SessionStore::instance();
        session.bearerToken = QString::fromLatin1(storedToken);
        session.userName = QStringLiteral("ann_user");
        session.password = QStringLiteral("Secret#123");
        backend.on(QStringLiteral("/get_user"), FakeBackend::envelope(200, Json{{"username", "ann_user"}}));
        backend.on(QStringLiteral("/send_verification_code"), FakeBackend::envelope(200, "sent"));
    }

    // Pushes the screen under /SomeRoute and returns it, or nullptr if the page on top is not a
    // verification screen.
    AccountVerificationScreen *open(const QString &target)
    {
        navigator()->pushNow({{QStringLiteral("/SomeRoute"), {}}, [target] { return new AccountVerificationScreen(target); }});
        return qobject_cast<AccountVerificationScreen *>(navigator()->currentPage());
    }

    // Clicks the centre of the resend link's label, then lets events run so any request it starts
    // is sent before the caller counts.
    void tapResend(AccountVerificationScreen *screen)
    {
        MarkupLabel *link = screen->countdown()->link()->link();
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        settle(50);
    }
};

} // namespace

class ApplicationWorkflowScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openingRequestsACodeAndStartsTheCountdown()
    {
        VerificationFixture f;
        auto *screen = f.open(QStringLiteral("ann@gmail.com"));
        QVERIFY(screen);
        QCOMPARE(screen->findChild<DetailText *>(QStringLiteral("codeTarget"))->text(),
                 QStringLiteral("get code : ^^(ann@gmail.com)^^"));
        QTRY_COMPARE(f.paths(), (QStringList{"/get_user", "/send_verification_code"}));
        for (const auto &request : f.backend.requests())
            QCOMPARE(request.header("Authorization"), QByteArray("Bearer ") + storedToken);
        QCOMPARE(screen->timerText(), QStringLiteral("05:00"));
        QVERIFY(!screen->countdown()->isLinkActive());
        // The link is inactive while the countdown runs, so the request count stays at the two
        // opening requests.
        f.tapResend(screen); // nothing while the countdown runs
        QCOMPARE(f.backend.requests().size(), 2);

        // After 2 seconds the timer shows 04:59. A further 299 seconds, 301 in all, pass the 05:00
        // mark, so the prompt replaces the time and the link becomes active.
        f.seconds(2);
        QCOMPARE(screen->timerText(), QStringLiteral("04:59"));
        f.seconds(299);
        QCOMPARE(screen->timerText(), ResendCountdownRow::prompt);
        QVERIFY(screen->countdown()->isLinkActive());

        // Resending repeats the same pair of requests and restarts the countdown at 05:00.
        f.tapResend(screen);
        QTRY_COMPARE(f.backend.requests().size(), 4);
        QCOMPARE(f.paths().mid(2), (QStringList{"/get_user", "/send_verification_code"}));
        QCOMPARE(screen->timerText(), QStringLiteral("05:00"));
        QVERIFY(screen->timeCounter()->isRunning());
    }

    // If the user fetch fails, no code is requested and the countdown never starts: the timer
    // stays at 00:00 and the link stays inactive.
    void failedUserRecordRequestsNoCode()
    {
        VerificationFixture f;
        f.backend.on(QStringLiteral("/get_user"), {.status = 500, .body = "down"});
        auto *screen = f.open(QStringLiteral("09120000000"));
        QVERIFY(f.backend.waitForRequests(1));
        AccountScreenFixture::settle(150);
        QCOMPARE(f.paths(), QStringList{"/get_user"});
        QCOMPARE(screen->timerText(), QStringLiteral("00:00"));
        QVERIFY(!screen->countdown()->isLinkActive());
        QVERIFY(!screen->timeCounter()->isRunning());
    }

    void codeFieldTakesFiveDigitsOnly()
    {
        VerificationFixture f;
        auto *screen = f.open(QStringLiteral("09120000000"));
        QTest::keyClicks(screen->findChild<InputField *>(QStringLiteral("code"))->lineEdit(), QStringLiteral("1x23y456"));
        // Typing "1x23y456" drops the letters and stops at five digits, giving "12345".
        QCOMPARE(screen->codeText(), QStringLiteral("12345"));
    }

    // A 200 reply closes the page back to /start and shows "verified / ". A 400 reply leaves
    // /SomeRoute on the stack and shows the error text in the banner.
    void verifyClosesThePageOnlyOnSuccess_data()
    {
        QTest::addColumn<qint64>("code");
        QTest::addColumn<QStringList>("routes");
        QTest::addColumn<QString>("banner");
        QTest::newRow("accepted") << qint64(200) << QStringList{"/start"} << "verified / ";
        QTest::newRow("wrong code") << qint64(400) << QStringList{"/start", "/SomeRoute"} << "Failed / wrong code";
    }
    void verifyClosesThePageOnlyOnSuccess()
    {
        QFETCH(qint64, code);
        QFETCH(QStringList, routes);
        QFETCH(QString, banner);
        VerificationFixture f;
        f.backend.on(QStringLiteral("/login"), FakeBackend::envelope(200, Json{{"token", "fresh-token"}}));
        f.backend.on(QStringLiteral("/verify_otp"),
                     FakeBackend::envelope(code, code == 200 ? Json("ok") : Json("wrong code")));
        // The QPointer becomes null if the page is destroyed after a successful verify, so the
        // final checks run only while the page still exists.
        QPointer<AccountVerificationScreen> screen = f.open(QStringLiteral("09120000000"));
        QTRY_COMPARE(f.backend.requests().size(), 2);
        QTest::keyClicks(screen->findChild<InputField *>(QStringLiteral("code"))->lineEdit(), QStringLiteral("01234"));
        QTest::keyClick(screen->findChild<InputField *>(QStringLiteral("code"))->lineEdit(), Qt::Key_Return);
        QTRY_VERIFY(!f.backend.requestsTo(QStringLiteral("/verify_otp")).isEmpty());
        // The request carries "1234", while the field keeps the typed "01234".
        QCOMPARE(f.backend.lastRequest(QStringLiteral("/verify_otp")).json(), (Json{{"otp", "1234"}}));
        QTRY_VERIFY(f.banners.contains(banner));
        QTRY_COMPARE(f.routes(), routes);
        if (screen) {
            QTRY_VERIFY(!screen->confirmButton()->isLoading());
            QCOMPARE(screen->codeText(), QStringLiteral("01234"));
        }
    }

    void lookAtThePage()
    {
        // Saves pictures only when the grab directory variable is set; otherwise the test is
        // skipped.
        if (qEnvironmentVariableIsEmpty("QUILLET_GRAB_DIR"))
            QSKIP("set QUILLET_GRAB_DIR to save pictures");
        VerificationFixture f;
        auto *screen = f.open(QStringLiteral("demo.publisher@gmail.com"));
        QTRY_COMPARE(screen->timerText(), QStringLiteral("05:00"));
        QTest::keyClicks(screen->findChild<InputField *>(QStringLiteral("code"))->lineEdit(), QStringLiteral("123"));
        f.grab(QStringLiteral("verification"));
        // 301 seconds take the countdown past its end, so the second picture shows the run-out
        // state.
        f.seconds(301);
        f.grab(QStringLiteral("verification-runout"));
        f.navigator()->pushNow({{QStringLiteral("/SomeRoute"), {}}, &AccountVerificationScreen::helpPage});
        f.grab(QStringLiteral("verification-help"));
    }
};

// Registers the test class with the test runner.
QUILLET_TEST(ApplicationWorkflowScreenTest)
#include "ApplicationWorkflowScreenTest.moc"

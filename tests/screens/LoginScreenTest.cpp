/*
 * Exercises LoginScreen through AccountScreenFixture. It covers opening by route, the four form
 * modes (Login, SignUp, Verification, ResetPassword), typed text kept across mode switches, the
 * request bodies sent to FakeBackend, the resend countdown, and how the result of a password reset
 * depends on the route the page was opened with. The helpers find fields and links by object name,
 * type into a field's line edit and click a link row's inner link. The last test checks
 * Countdown's time formatting on its own.
 */
#include <QtCore/qfloat16.h>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "AccountScreenFixture.h"
#include "TestRegistry.h"
#include "common/Countdown.h"
#include "screens/login/LoginScreen.h"
#include "viewkit/FormResponsive.h"
#include "screens/login/ResendCountdownRow.h"
#include "viewkit/PageFrame.h"
#include "viewkit/BackButtonRow.h"
#include "viewkit/TextLinkRow.h"
#include "viewkit/InputField.h"
#include "viewkit/MarkupLabel.h"
#include "viewkit/MarkupView.h"
#include "viewkit/TitleText.h"

namespace {

// Returns nullptr when no InputField under the screen has that object name. Callers that chain
// ->lineEdit() or ->text() expect the field to exist.
InputField *input(QWidget *screen, const char *name)
{
    return screen->findChild<InputField *>(QLatin1String(name));
}

// A failed QVERIFY2 here returns only from this helper, so the calling test goes on after
// recording the failure. Clearing first makes the typed text replace any earlier value.
void type(QWidget *screen, const char *name, const QString &text)
{
    InputField *field = input(screen, name);
    QVERIFY2(field, name);
    field->lineEdit()->clear();
    QTest::keyClicks(field->lineEdit(), text);
}

TextLinkRow *link(QWidget *screen, const char *name)
{
    return screen->findChild<TextLinkRow *>(QLatin1String(name));
}

// Clicks the centre of the row's inner link widget, then processes events so that slots reached
// through queued signals run before the caller checks anything.
void tap(TextLinkRow *button)
{
    QVERIFY(button);
    QTest::mouseClick(button->link(), Qt::LeftButton, {}, button->link()->rect().center());
    QCoreApplication::processEvents();
}

// Lists the object names of every InputField under the frame, with no visibility check. The
// comparisons therefore expect the frame to hold exactly the current mode's fields, in order.
QStringList shownLabels(LoginScreen *screen)
{
    QStringList labels;
    for (InputField *field : screen->frame()->findChildren<InputField *>())
        labels << field->objectName();
    return labels;
}

// Reads the first TitleText under the frame, which the tests treat as the form's header.
QString headerTitle(LoginScreen *screen)
{
    return screen->frame()->findChild<TitleText *>()->text();
}

// Parses the body of the last request made to the given path.
Json body(const FakeBackend &backend, const QString &path)
{
    return backend.lastRequest(path).json();
}

} // namespace

class LoginScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the route, the expected header title and confirm-button name, the field names
    // in order, and whether a close button and a forgot-password link exist. It also gives the
    // account-link text. An empty account text means there is neither an "or" divider nor an
    // account link.
    void opensByRoute_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("close");
        QTest::addColumn<bool>("forget");
        QTest::addColumn<QString>("account");
        QTest::newRow("login") << "/Login_app" << "Login" << QStringList{"loginUserName", "loginPassword"} << false
                               << true << "Dont have an account?";
        // The route name is spelled as it stands. The test expects it to open the ordinary Login
        // form.
        QTest::newRow("sign up route, same screen") << "/sighUp_app" << "Login"
                                                    << QStringList{"loginUserName", "loginPassword"} << false << true
                                                    << "Dont have an account?";
        QTest::newRow("change password") << "/changePassword_app" << "Verification" << QStringList{"resetUserName"}
                                         << true << false << "";
    }
    void opensByRoute()
    {
        QFETCH(QString, route);
        QFETCH(QString, title);
        QFETCH(QStringList, fields);
        QFETCH(bool, close);
        QFETCH(bool, forget);
        QFETCH(QString, account);
        AccountScreenFixture f;
        auto *screen = f.open<LoginScreen>(route);
        QVERIFY(screen);
        // Built before it stands in the desktop-wide window, it still takes the desktop margins.
        QVERIFY(screen->findChild<PageFrame *>()->marginsShown());
        QCOMPARE(headerTitle(screen), title);
        // The confirm button's accessible name follows the header title in every mode.
        QCOMPARE(screen->confirmButton()->accessibleName(), title);
        QCOMPARE(shownLabels(screen), fields);
        // Focus is set asynchronously, so QTRY waits for the first listed field's line edit to
        // receive it.
        QTRY_COMPARE(QApplication::focusWidget(), input(screen, fields.first().toLatin1().constData())->lineEdit());
        QCOMPARE(screen->findChild<QToolButton *>(QStringLiteral("closeButton")) != nullptr, close);
        QCOMPARE(link(screen, "forgetPasswordLink") != nullptr, forget);
        // The divider exists exactly when an account link with text is expected.
        QCOMPARE(screen->findChild<QWidget *>(QStringLiteral("orDivider")) != nullptr, !account.isEmpty());
        TextLinkRow *accountLink = link(screen, "accountLink");
        // When the link is absent, an empty QString stands in, so the "change password" row
        // compares equal to "".
        QCOMPARE(accountLink ? accountLink->leading()->text().trimmed() : QString(), account);
    }

    // On a desktop window no field sits beside an empty cell: a lone field takes the whole row.
    void noFieldBesideAnEmptyCell_data()
    {
        // Modes are stored as int because setFormMode and formMode work with int.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("width");
        QTest::newRow("login, desktop") << int(LoginScreen::Login) << 1280;
        QTest::newRow("sign up, desktop") << int(LoginScreen::SignUp) << 1280;
        QTest::newRow("verification, desktop") << int(LoginScreen::Verification) << 1280;
        QTest::newRow("new password, desktop") << int(LoginScreen::ResetPassword) << 1280;
        QTest::newRow("login, tablet") << int(LoginScreen::Login) << 900;
    }
    void noFieldBesideAnEmptyCell()
    {
        QFETCH(int, mode);
        QFETCH(int, width);
        AccountScreenFixture f;
        f.window->resize(width, 800);
        auto *screen = f.open<LoginScreen>(QStringLiteral("/Login_app"));
        // The screen is always opened at the Login route and then switched, so each mode's layout
        // is built in the window size chosen above.
        screen->setFormMode(mode);
        AccountScreenFixture::settle(60);
        auto *form = screen->findChild<FormResponsive *>();
        QVERIFY(form);
        // rows() holds nullptr for an empty cell. A row with a single entry is a lone field
        // spanning the whole row and is skipped. Any longer row must not contain an empty cell.
        // The object name of its first entry identifies a failing row.
        for (const QList<QWidget *> &row : form->rows()) {
            if (row.size() > 1)
                QVERIFY2(!row.contains(nullptr), qPrintable(row.first()->objectName()));
        }
    }

    // Types into the Login fields, moves through SignUp and Verification, comes back, and checks
    // that each mode still holds its own text. This shows that each mode keeps separate
    // InputFields or values.
    void switchingModesKeepsEveryTypedText()
    {
        AccountScreenFixture f;
        auto *screen = f.open<LoginScreen>(QStringLiteral("/Login_app"));
        type(screen, "loginUserName", QStringLiteral("ann"));
        type(screen, "loginPassword", QStringLiteral("Secret#123"));

        tap(link(screen, "accountLink")); // "Sign Up"
        QCOMPARE(screen->formMode(), int(LoginScreen::SignUp));
        // The expected title is lowercase at the start, matching what the screen shows.
        QCOMPARE(headerTitle(screen), QStringLiteral("sign Up"));
        QCOMPARE(shownLabels(screen), (QStringList{"signUpUserName", "signUpEmailOrPhone", "signUpPassword",
                                                    "signUpConfirmPassword"}));
        QCOMPARE(link(screen, "accountLink")->link()->text(), QStringLiteral("Log in"));
        type(screen, "signUpUserName", QStringLiteral("bob"));
        type(screen, "signUpEmailOrPhone", QStringLiteral("09120000000"));

        // The forgot-password link is also present in SignUp mode and leads to Verification.
        tap(link(screen, "forgetPasswordLink"));
        QCOMPARE(screen->formMode(), int(LoginScreen::Verification));
        type(screen, "resetUserName", QStringLiteral("carol"));

        // From Verification, the account link returns to SignUp, the mode visited before it.
        tap(link(screen, "accountLink")); // back to "Sign Up"
        QCOMPARE(input(screen, "signUpUserName")->text(), QStringLiteral("bob"));
        QCOMPARE(input(screen, "signUpEmailOrPhone")->text(), QStringLiteral("09120000000"));
        tap(link(screen, "accountLink")); // "Log in"
        QCOMPARE(input(screen, "loginUserName")->text(), QStringLiteral("ann"));
        QCOMPARE(input(screen, "loginPassword")->text(), QStringLiteral("Secret#123"));
        // The Verification username survives in values() even though that form is no longer shown.
        QCOMPARE(screen->values().resetUserName, QStringLiteral("carol"));
        // Switching modes sends nothing to the backend.
        QVERIFY(f.backend.requests().isEmpty());
    }

    void loginSendsTheTypedCredentials()
    {
        AccountScreenFixture f;
        // Every login attempt gets a 401 reply, so the test can follow the refusal path.
        f.backend.on(QStringLiteral("/login"), FakeBackend::envelope(401, "credentials not found"));
        auto *screen = f.open<LoginScreen>(QStringLiteral("/Login_app"));
        type(screen, "loginUserName", QStringLiteral("ann_user"));
        type(screen, "loginPassword", QStringLiteral("Secret#123"));
        // Return in the password field submits, and the button is busy right away, before any
        // reply arrives.
        QTest::keyClick(input(screen, "loginPassword")->lineEdit(), Qt::Key_Return); // Enter confirms
        QVERIFY(screen->confirmButton()->isLoading());
        QVERIFY(f.backend.waitForRequests(1));
        QCOMPARE(body(f.backend, "/login"), (Json{{"username", "ann_user"}, {"password", "Secret#123"}}));
        QTRY_VERIFY(!screen->confirmButton()->isLoading()); // the refusal ends the busy state
        // The banner text is built from the 401 reply's message, and only this one banner is
        // raised.
        QTRY_COMPARE(f.banners, QStringList{"Login Failed / wrong password or userName not found"});
    }

    // A successful signup is followed by an automatic login using the same username and password.
    // Here that login is refused.
    void signUpThenLogsInWithTheSameCredentials()
    {
        AccountScreenFixture f;
        f.backend.on(QStringLiteral("/signup"), FakeBackend::envelope(200, Json{{"token", "t-new"}}));
        f.backend.on(QStringLiteral("/get_user"), FakeBackend::envelope(500, "down"));
        f.backend.on(QStringLiteral("/login"), FakeBackend::envelope(401, "credentials not found"));
        auto *screen = f.open<LoginScreen>(QStringLiteral("/Login_app"));
        screen->setFormMode(LoginScreen::SignUp);
        type(screen, "signUpUserName", QStringLiteral("new_user"));
        type(screen, "signUpEmailOrPhone", QStringLiteral("new.user@gmail.com"));
        type(screen, "signUpPassword", QStringLiteral("Secret#123"));
        type(screen, "signUpConfirmPassword", QStringLiteral("Secret#123"));
        screen->confirmButton()->press();
        // Waits for the follow-up login request, which shows the automatic login started after the
        // signup reply.
        QTRY_VERIFY(!f.backend.requestsTo(QStringLiteral("/login")).isEmpty());
        // The signup body puts the email-or-phone text under "email" and leaves out the
        // confirmation password.
        QCOMPARE(body(f.backend, "/signup"), (Json{{"username", "new_user"}, {"email", "new.user@gmail.com"},
                                                   {"password", "Secret#123"}}));
        QCOMPARE(body(f.backend, "/login"), (Json{{"username", "new_user"}, {"password", "Secret#123"}}));
        // The automatic login failed; the login form still holds what was used.
        QTRY_VERIFY(!screen->confirmButton()->isLoading());
        // After the refusal, the login form holds the credentials the automatic login used.
        QCOMPARE(screen->values().loginUserName, QStringLiteral("new_user"));
        QCOMPARE(screen->values().loginPassword, QStringLiteral("Secret#123"));
    }

    // A successful code request switches to ResetPassword and starts a countdown, during which the
    // resend link is inactive.
    void codeRequestOpensTheResetFormAndItsCountdown()
    {
        AccountScreenFixture f;
        f.backend.on(QStringLiteral("/send_reset_password_otp"), FakeBackend::envelope(200, "code sent"));
        auto *screen = f.open<LoginScreen>(QStringLiteral("/Login_app"));
        tap(link(screen, "forgetPasswordLink"));
        type(screen, "resetUserName", QStringLiteral("ann_user"));
        screen->confirmButton()->press();
        QTRY_COMPARE(screen->formMode(), int(LoginScreen::ResetPassword));
        QCOMPARE(body(f.backend, "/send_reset_password_otp"), (Json{{"username", "ann_user"}}));
        QCOMPARE(headerTitle(screen), QStringLiteral("reset Password"));
        QCOMPARE(shownLabels(screen), (QStringList{"newPassword", "newPasswordConfirm", "code"}));

        auto *countdown = screen->findChild<ResendCountdownRow *>();
        // The countdown starts at 05:00, that is, 300 seconds.
        QCOMPARE(countdown->timerText(), QStringLiteral("05:00"));
        QVERIFY(!countdown->isLinkActive());
        // Tapping the inactive link must not send a second code request.
        tap(countdown->link()); // nothing while the countdown runs
        AccountScreenFixture::settle(50);
        QCOMPARE(f.backend.requestsTo(QStringLiteral("/send_reset_password_otp")).size(), 1);

        // The text first changes after two simulated seconds. After 1 + 1 + 298 = 300 seconds it
        // shows 00:01, and one more second replaces the timer with the prompt.
        f.seconds(1);
        QCOMPARE(countdown->timerText(), QStringLiteral("05:00"));
        f.seconds(1);
        QCOMPARE(countdown->timerText(), QStringLiteral("04:59"));
        f.seconds(298);
        QCOMPARE(countdown->timerText(), QStringLiteral("00:01"));
        f.seconds(1);
        QCOMPARE(countdown->timerText(), ResendCountdownRow::prompt);
        QVERIFY(countdown->isLinkActive());
        // The timer stops once it reaches the end, which activates the link.
        QVERIFY(!screen->timeCounter()->isRunning());

        // "go back" keeps the countdown's state; the reset form shows it again.
        screen->findChild<BackButtonRow *>()->button()->click();
        QCOMPARE(screen->formMode(), int(LoginScreen::Verification));
        screen->setFormMode(LoginScreen::ResetPassword);
        // The row is looked up again after the mode switch instead of reusing the earlier pointer.
        countdown = screen->findChild<ResendCountdownRow *>();
        QCOMPARE(countdown->timerText(), ResendCountdownRow::prompt);

        // Tapping the now-active link sends a second request and restarts the countdown from
        // 05:00.
        tap(countdown->link());
        QTRY_COMPARE(f.backend.requestsTo(QStringLiteral("/send_reset_password_otp")).size(), 2);
        QTRY_COMPARE(countdown->timerText(), QStringLiteral("05:00"));
        QVERIFY(!countdown->isLinkActive());
        QVERIFY(screen->timeCounter()->isRunning());
    }

    void refusedCodeRequestStaysOnTheForm()
    {
        AccountScreenFixture f;
        // A 404 reply means the screen must stay on the username form.
        f.backend.on(QStringLiteral("/send_reset_password_otp"), FakeBackend::envelope(404, "user not found"));
        auto *screen = f.open<LoginScreen>(QStringLiteral("/changePassword_app"));
        type(screen, "resetUserName", QStringLiteral("nobody"));
        screen->confirmButton()->press();
        QTRY_COMPARE(f.banners, QStringList{"Failed / user not found"});
        QCOMPARE(screen->formMode(), int(LoginScreen::Verification));
        // The timer was never started, so it still shows zero.
        QCOMPARE(screen->timerText(), QStringLiteral("00:00"));
    }

    // Each row gives the route, the navigator routes expected afterwards, the stored session user,
    // and the stored password expected afterwards. The Login route returns to Login with nothing
    // stored. The change-password route closes the page; it updates the stored password only when
    // the reset is for the stored user. For another account it keeps "Old#Pass123".
    void resetSuccessDependsOnWhereThePageCameFrom_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QStringList>("routesAfter");
        QTest::addColumn<QString>("storedUser");
        QTest::addColumn<QString>("storedPasswordAfter");
        QTest::newRow("login entry: back to Login") << "/Login_app" << QStringList{"/start", "/Login_app"} << ""
                                                    << "";
        QTest::newRow("change password: page closed, stored password follows")
            << "/changePassword_app" << QStringList{"/start"} << "ann_user" << "Better#456";
        QTest::newRow("another account's password: stored one kept")
            << "/changePassword_app" << QStringList{"/start"} << "bob_user" << "Old#Pass123";
    }
    void resetSuccessDependsOnWhereThePageCameFrom()
    {
        QFETCH(QString, route);
        QFETCH(QStringList, routesAfter);
        QFETCH(QString, storedUser);
        QFETCH(QString, storedPasswordAfter);
        AccountScreenFixture f;
        // The session is seeded only for rows that name a stored user. The old password is the
        // same in both of those rows.
        if (!storedUser.isEmpty()) {
            SessionStore::instance().userName = storedUser;
            SessionStore::instance().password = QStringLiteral("Old#Pass123");
        }
        f.backend.on(QStringLiteral("/reset_password"), FakeBackend::envelope(200, "done"));
        // A QPointer is used because closing the page may delete the screen, and the later checks
        // need to know whether it still exists.
        QPointer<LoginScreen> screen = f.open<LoginScreen>(route);
        // The username is typed in Verification first, since that field belongs to that mode. Only
        // then does the test switch to the new-password form.
        screen->setFormMode(LoginScreen::Verification);
        type(screen, "resetUserName", QStringLiteral("ann_user"));
        screen->setFormMode(LoginScreen::ResetPassword);
        type(screen, "newPassword", QStringLiteral("Better#456"));
        type(screen, "newPasswordConfirm", QStringLiteral("Better#456"));
        // The code "00123" reaches the backend as the number 123, so the otp is sent as an integer
        // without leading zeros.
        type(screen, "code", QStringLiteral("00123"));
        screen->confirmButton()->press();
        QTRY_COMPARE(f.routes(), routesAfter);
        QCOMPARE(body(f.backend, "/reset_password"),
                 (Json{{"username", "ann_user"}, {"password", "Better#456"}, {"otp", 123}}));
        QCOMPARE(SessionStore::instance().password.get(), storedPasswordAfter);
        // Only the Login route leaves the screen alive. It returns to Login mode with both login
        // fields emptied.
        if (screen) {
            QCOMPARE(screen->formMode(), int(LoginScreen::Login));
            QCOMPARE(input(screen, "loginUserName")->text(), QString());
            QCOMPARE(input(screen, "loginPassword")->text(), QString());
        }
    }

    void codeFieldTakesFiveDigitsOnly()
    {
        AccountScreenFixture f;
        auto *screen = f.open<LoginScreen>(QStringLiteral("/Login_app"));
        screen->setFormMode(LoginScreen::ResetPassword);
        // The field keeps digits only and stops at five. "1a2b34567" loses a, b, 6 and 7 and
        // becomes "12345".
        QTest::keyClicks(input(screen, "code")->lineEdit(), QStringLiteral("1a2b34567"));
        QCOMPARE(screen->values().code, QStringLiteral("12345"));
    }

    void demoHintIsShownWhenSet()
    {
        AccountScreenFixture f;
        // The hint is read from this application property when the screen is built. It is cleared
        // right after opening so that later screens are built without it.
        qApp->setProperty("quilletDemoHint",
                          QStringLiteral("Demo accounts: publisher demo / a1?b2 c3 · admin admin / x%y!z"));
        auto *screen = f.open<LoginScreen>(QStringLiteral("/Login_app"));
        qApp->setProperty("quilletDemoHint", QVariant());
        auto *hint = screen->findChild<MarkupView *>(QStringLiteral("demoHint"));
        QVERIFY(hint);
        // The " · " separator in the property becomes a line break in the shown hint.
        QCOMPARE(hint->text(),
                 QStringLiteral("Demo accounts: publisher demo / a1?b2 c3\nadmin admin / x%y!z"));
        // A screen opened after the property is cleared has no demoHint widget at all.
        auto *plain = f.open<LoginScreen>(QStringLiteral("/Login_app"));
        QVERIFY(!plain->findChild<QWidget *>(QStringLiteral("demoHint")));
    }

    void lookAtEveryForm()
    {
        // Saves pictures only when the environment variable is set. Otherwise the test is skipped,
        // so a normal run writes no files.
        if (qEnvironmentVariableIsEmpty("QUILLET_GRAB_DIR"))
            QSKIP("set QUILLET_GRAB_DIR to save pictures");
        AccountScreenFixture f;
        qApp->setProperty("quilletDemoHint", QStringLiteral("Demo: publisher ^^demo^^ / Demo#1234, admin ^^admin^^ / Admin#5678"));
        auto *screen = f.open<LoginScreen>(QStringLiteral("/Login_app"));
        qApp->setProperty("quilletDemoHint", QVariant());
        type(screen, "loginUserName", QStringLiteral("demo"));
        type(screen, "loginPassword", QStringLiteral("Demo#1234"));
        f.grab(QStringLiteral("login-2"));
        screen->setFormMode(LoginScreen::SignUp);
        type(screen, "signUpUserName", QStringLiteral("x"));
        type(screen, "signUpPassword", QStringLiteral("short"));
        f.grab(QStringLiteral("login-1"));
        screen->setFormMode(LoginScreen::ResetPassword);
        // Starts the countdown so that the reset-form picture shows a running timer.
        screen->timeCounter()->resetTimer();
        f.grab(QStringLiteral("login-4"));
        // Opening by the change-password route gives the Verification-only variant, which gets its
        // own picture.
        auto *change = f.open<LoginScreen>(QStringLiteral("/changePassword_app"));
        QVERIFY(change);
        f.grab(QStringLiteral("login-3-change"));
    }

    void formatTime_data()
    {
        // The "minute" format gives mm:ss and drops whole hours: 3700 s is 61 min 40 s, shown as
        // "01:40". The "hour" format gives hh:mm:ss: 3661 s is "01:01:01". Any other format string
        // gives only the seconds within the minute, zero-padded: 125 s is "05".
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("minute, five minutes") << "minute" << 300 << "05:00";
        QTest::newRow("minute, under a minute") << "minute" << 59 << "00:59";
        QTest::newRow("minute, zero") << "minute" << 0 << "00:00";
        QTest::newRow("minute drops hours") << "minute" << 3700 << "01:40";
        QTest::newRow("hour") << "hour" << 3661 << "01:01:01";
        QTest::newRow("hour, mixed") << "hour" << 3723 << "01:02:03";
        QTest::newRow("other format: seconds only") << "seconds" << 125 << "05";
    }
    void formatTime()
    {
        QFETCH(QString, format);
        QFETCH(int, seconds);
        QFETCH(QString, text);
        // Only the format matters here. _formatTime is called directly, so the timer is never
        // started.
        Countdown timer(300, format, {}, {});
        QCOMPARE(timer._formatTime(seconds), text);
    }
};

QUILLET_TEST(LoginScreenTest)
#include "LoginScreenTest.moc"

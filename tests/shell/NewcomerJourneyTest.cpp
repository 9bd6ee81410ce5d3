/*
 * Drives a newcomer's first session through the real screens against an in-process demo backend.
 * The test signs up on the login screen, opens the verification task from the onboarding
 * checklist, types the code the server recorded, logs out and logs in again. Navigation happens
 * asynchronously, so each step waits with QTRY on the navigator's route list before it looks up
 * the next screen through the two helpers. At the end, no console line may contain the password.
 */
#include <QLineEdit>
#include <QTest>
#include <nlohmann/json.hpp>

#include "StartFixture.h"
#include "TestRegistry.h"
#include "controllers/session/LogOut.h"
#include "screens/login/LoginScreen.h"
#include "screens/verification/AccountVerificationScreen.h"
#include "screens/dashboard/OnboardingChecklist.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/CardLinkButton.h"
#include "viewkit/InputField.h"
#ifdef QUILLET_HAS_DEMO_SERVER
#include "DemoServer.h"
#endif

namespace {

// Clears the line edit before typing, so the text replaces what a field already holds. If no
// InputField has this object name, QVERIFY2 fails the test with the name as its message and
// returns from this helper only.
void type(QWidget *screen, const char *name, const QString &text)
{
    auto *field = screen->findChild<InputField *>(QLatin1String(name));
    QVERIFY2(field, name);
    field->lineEdit()->clear();
    QTest::keyClicks(field->lineEdit(), text);
}

// Returns the current page if it is a T. Otherwise it returns the first T among that page's
// descendants, or null when no page is shown yet.
template <typename T>
T *shown(StartFixture &f)
{
    QWidget *page = f.navigator()->currentPage();
    if (auto *screen = qobject_cast<T *>(page))
        return screen;
    return page ? page->findChild<T *>() : nullptr;
}

} // namespace

// What a newcomer does first, against the real demo backend: sign up, verify the account with
// the code the backend "sends", log out and log in again.
class NewcomerJourneyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signUpVerifyLogOutAndBackIn()
    {
#ifndef QUILLET_HAS_DEMO_SERVER
        // Without the demo server in the build, the test is skipped instead of failing.
        QSKIP("the demo backend is not part of this build");
#else
        // The server keeps its data in a temporary directory that exists only for this run, and
        // its log lines are discarded.
        TempDataDir serverData;
        DemoServerOptions options;
        options.dataDir = serverData.path().toStdString();
        options.cheapPasswordHashing = true;
        options.log = [](const std::string &) {};
        DemoServer server;
        server.start(options);

        // Registering the login screens and setting the base URL must both happen before f.open(),
        // because the start reads the settings when it begins.
        StartFixture f;
        registerLoginScreens();
        Settings s = Settings::current();
        s.baseUrl = QString::fromStdString(server.baseUrl());
        Settings::setCurrent(s);
        const QString user = QStringLiteral("new_user");
        const QString secret = QStringLiteral("Secret#123x");

        f.open(1280);
        // With no account yet, the start ends on the sign-up route.
        QTRY_COMPARE(f.routes(), QStringList{"/sighUp_app"});
        auto *login = shown<LoginScreen>(f);
        QVERIFY(login);
        // The fields filled in below belong to the sign-up form, so the screen is switched to that
        // mode first.
        login->setFormMode(LoginScreen::SignUp);
        type(login, "signUpUserName", user);
        type(login, "signUpEmailOrPhone", QStringLiteral("new.user@gmail.com"));
        type(login, "signUpPassword", secret);
        type(login, "signUpConfirmPassword", secret);
        login->confirmButton()->press();
        // Sign-up goes through the real server, so this wait allows up to 20 s instead of the
        // default QTRY timeout.
        QTRY_COMPARE_WITH_TIMEOUT(f.routes(), QStringList{"/Home_app"}, 20000);

        auto *checklist = shown<OnboardingChecklist>(f);
        QVERIFY(checklist);
        // The fourth checklist entry leads to the verification screen. It reads "Complete" before
        // verification and "done" after the second login.
        QCOMPARE(checklist->button(3)->accessibleName(), QStringLiteral("Complete"));
        checklist->button(3)->press();
        QTRY_COMPARE(f.routes(), (QStringList{"/Home_app", "/SomeRoute"}));
        // lastCode returns an optional that stays empty until the server has issued a code for
        // this user name.
        QTRY_VERIFY_WITH_TIMEOUT(server.lastCode(user.toStdString()).has_value(), 10000);
        auto *verification = shown<AccountVerificationScreen>(f);
        QVERIFY(verification);
        type(verification, "code", QString::number(*server.lastCode(user.toStdString())));
        verification->confirmButton()->press();
        // The flag is read from the checklist's static doneness(), not from a screen, so the wait
        // does not depend on which page is shown.
        QTRY_VERIFY_WITH_TIMEOUT(OnboardingChecklist::doneness().verified, 10000);

        // Log out, then back in from the login screen.
        // The shell is already the only route: wait until the new one has replaced it, so that
        // the logout starts from a page that stays.
        QPointer<QWidget> oldShell = f.navigator()->currentPage();
        f.navigator()->pushNamedAndRemoveAll(QStringLiteral("/Home_app"));
        QTRY_VERIFY(oldShell.isNull());
        QCOMPARE(f.routes(), QStringList{"/Home_app"});
        // The current page is handed to logOut as its context.
        logOut(f.navigator()->currentPage());
        QTRY_COMPARE(f.routes(), QStringList{"/sighUp_app"});
        // Logging out clears the user name held in the session.
        QCOMPARE(f.session().userName.get(), QString());
        login = shown<LoginScreen>(f);
        QVERIFY(login);
        type(login, "loginUserName", user);
        type(login, "loginPassword", secret);
        login->confirmButton()->press();
        QTRY_COMPARE_WITH_TIMEOUT(f.routes(), QStringList{"/Home_app"}, 20000);
        checklist = shown<OnboardingChecklist>(f);
        QVERIFY(checklist);
        QCOMPARE(checklist->button(3)->accessibleName(), QStringLiteral("done"));
        // Every console line is checked, and a line that contains the password is printed as the
        // failure message.
        for (const QString &line : f.console.lines())
            QVERIFY2(!line.contains(secret), qPrintable(line));
        server.stop();
#endif
    }
};

QUILLET_TEST(NewcomerJourneyTest)
#include "NewcomerJourneyTest.moc"

#include "shell/SessionBootstrap.h"

#include <QCoro/QCoroTask>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <exception>
#include <utility>

#include "common/Console.h"
#include "controllers/session/LogOut.h"
#include "screens/dashboard/DashboardScreen.h"
#include "screens/dashboard/OnboardingChecklist.h"
#include "store/SessionStore.h"
#include "viewkit/Fonts.h"
#include "viewkit/PictureView.h"

namespace {

QCoro::Task<void> logInWhenSecretsAreIn(QPointer<QWidget> context, QPointer<QLineEdit> passwordField,
                                        QPointer<QLineEdit> userNameField, LoginController::StartWatch watch)
{
    auto &session = SessionStore::instance();
    // The wait for the credential store and then the backend leaves this thread idle: the
    // dashboard's typefaces are made meanwhile, one per pass, instead of in its first layout.
    Fonts::prepareAside(context, DashboardScreen::firstFrameFonts());
    try {
        co_await session.secretsLoaded();
    } catch (const std::exception &e) {
        // Counts as no stored password: the user logs in by hand.
        Console::line(QStringLiteral("Could not read the stored credentials: ") + QString::fromUtf8(e.what()));
    }
    if (!context || !passwordField || !userNameField)
        co_return;
    const QString userName = session.userName.get();
    const QString password = session.password.get();
    if (!userName.isEmpty() && !password.isEmpty()) {
        // The home shell's first onboarding card paints this picture at the top of the dashboard
        // (the user record that could tell whether it shows comes with the login): decoded while
        // the backend answers.
        PictureView::preloadAssets({OnboardingChecklist::firstPictures().front()});
        // A window of desktop width shows every card in the first frame: once the user record
        // says the checklist will show, their pictures decode off this thread too, rather than
        // one after another in that frame's paint.
        auto *once = new QObject(context);
        QObject::connect(&session.userRecord, &ObservableBase::changed, once, [once, asked = false]() mutable {
            if (std::exchange(asked, true))
                return;
            const OnboardingChecklist::Doneness done = OnboardingChecklist::doneness();
            if (!done.details || !done.wallet || !done.verified)
                PictureView::preloadAssets(OnboardingChecklist::firstPictures());
            once->deleteLater();
        });
        userNameField->setText(userName);
        passwordField->setText(password);
        LoginController(context, TextField(passwordField), TextField(userNameField))
            .login([context] { logOut(context); }, std::move(watch));
        co_return;
    }
    Controller(context).navigateAndRemoveAll(QStringLiteral("/sighUp_app"));
}

} // namespace

void SessionBootstrap::getIn(QWidget *context, QLineEdit *passwordField, QLineEdit *userNameField,
                             LoginController::StartWatch watch)
{
    const QString userName = SessionStore::instance().userName.get();
    Console::line(QStringLiteral("userName ") + userName);
    if (userName.isEmpty()) {
        // Known without the password, which the credential store may still be reading.
        Controller(context).navigateAndRemoveAll(QStringLiteral("/sighUp_app"));
        return;
    }
    auto running = logInWhenSecretsAreIn(context, passwordField, userNameField, std::move(watch));
    Q_UNUSED(running); // goes on by itself once the secrets are in
}

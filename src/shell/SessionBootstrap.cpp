#include "shell/SessionBootstrap.h"

#include <QCoro/QCoroTask>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <exception>

#include "common/Console.h"
#include "controllers/session/LogOut.h"
#include "screens/dashboard/OnboardingChecklist.h"
#include "store/SessionStore.h"
#include "viewkit/PictureView.h"

namespace {

QCoro::Task<void> logInWhenSecretsAreIn(QPointer<QWidget> context, QPointer<QLineEdit> passwordField,
                                        QPointer<QLineEdit> userNameField, LoginController::StartWatch watch)
{
    auto &session = SessionStore::instance();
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
        // the backend answers. The others stand lower and decode when they come into view.
        PictureView::preloadAssets({OnboardingChecklist::firstPictures().front()});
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

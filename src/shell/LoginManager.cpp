/*
 * Logs in with the stored user name and password when both are set. It fills the fields first,
 * because the login controller reads them. After login, DeleteLoginData gets a guarded context
 * that is null if the widget has gone. With either value empty, it navigates to the "/sighUp_app"
 * route and removes all other pages.
 */
#include "shell/LoginManager.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include "common/Console.h"
#include "controllers/account/LoginController.h"
#include "controllers/session/DeleteLoginData.h"
#include "store/PersonalInformation.h"

void LoginManager::getIn(QWidget *context, QLineEdit *passwordField, QLineEdit *userNameField)
{
    auto &session = PersonalInformation::instance();
    const QString userName = session.userName.get();
    const QString password = session.password.get();
    Console::line(QStringLiteral("userName ") + userName);
    if (!userName.isEmpty() && !password.isEmpty()) {
        userNameField->setText(userName);
        passwordField->setText(password);
        QPointer<QWidget> guard(context);
        LoginController(context, TextField(passwordField), TextField(userNameField)).login([guard] {
            DeleteLoginData(guard);
        });
        return;
    }
    Controller(context).navigateAndRemoveAll(QStringLiteral("/sighUp_app"));
}

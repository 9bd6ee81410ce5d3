#pragma once
// The session bootstrap of the splash: logs in again with the stored credentials, or opens the
// login screen when there are none.
#include <QPointer>

#include "controllers/account/LoginController.h"

class QLineEdit;
class QWidget;

class SessionBootstrap
{
public:
    // Logs in with the stored credentials (the login chain opens the home shell), clearing the
    // session when the backend refuses them; without both credentials, opens the login screen.
    // Without a stored user name that is known at once; otherwise it waits for the stored
    // password. The watch hears of a backend out of reach and of a start that stopped half-way.
    void getIn(QWidget *context, QLineEdit *passwordField, QLineEdit *userNameField,
               LoginController::StartWatch watch = {});
};

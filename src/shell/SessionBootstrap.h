#pragma once
// The session bootstrap of the splash: logs in again with the stored credentials, or opens the
// login screen when there are none.
#include <QPointer>

class QLineEdit;
class QWidget;

class SessionBootstrap
{
public:
    // Logs in with the stored credentials (the login chain opens the home shell), clearing the
    // session when that fails; without both credentials, opens the login screen. Without a
    // stored user name that is known at once; otherwise it waits for the stored password.
    void getIn(QWidget *context, QLineEdit *passwordField, QLineEdit *userNameField);
};

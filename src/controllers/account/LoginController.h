#pragma once
// Logs in, reads the user record, then loads the applications, the statistics of the selected
// one and the version gate before opening the home shell.
#include <QCoro/QCoroTask>

#include "controllers/session/Controller.h"
#include "controllers/session/TextField.h"

class LoginController : public Controller
{
public:
    LoginController(QWidget *context, TextField password, TextField identifier);

    QCoro::Task<void> login(Callback onFailure);

private:
    TextField m_password;
    TextField m_identifier;

    // The rest of the login chain, once the application list has arrived.
    static void afterApplicationList(QWidget *context, const Json &list);
    static void versionGate(QWidget *context);
};

#pragma once
// Creates an account; the login screen logs the new user in afterwards.
#include <QCoro/QCoroTask>

#include "controllers/session/Controller.h"
#include "controllers/session/TextField.h"

class SignUpController : public Controller
{
public:

    SignUpController(QWidget *context, TextField emailOrPhone, TextField password, TextField userName);
    QCoro::Task<void> signUp(Callback onSuccess, Callback onFailure);

private:
    TextField m_emailOrPhone;
    TextField m_password;
    TextField m_userName;
};

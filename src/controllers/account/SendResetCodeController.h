#pragma once
// Asks the backend to send a password-reset code.
#include <QCoro/QCoroTask>

#include "controllers/session/Controller.h"
#include "controllers/session/TextField.h"

class SendResetCodeController : public Controller
{
public:
    explicit SendResetCodeController(QWidget *context);

    TextField identifier;
    QCoro::Task<void> sendResetPasswordOtp(Callback onSuccess);

};

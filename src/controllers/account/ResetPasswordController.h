/*
 * resetPassword reads all four public fields when it is called, so they must be filled before the
 * call.
 */
#pragma once
// Sets a new password with the reset code.
#include <QCoro/QCoroTask>

#include "controllers/session/Controller.h"
#include "controllers/session/TextField.h"

class ResetPasswordController : public Controller
{
public:
    explicit ResetPasswordController(QWidget *context);

    TextField newPassword;
    TextField confirmPassword;
    TextField resetCode;
    TextField identifier;
    QCoro::Task<void> resetPassword(Callback onSuccess, Callback onFailure);

};

#pragma once
// Verifies the account with the code sent to the user.
#include <QCoro/QCoroTask>

#include "controllers/session/Controller.h"
#include "controllers/session/TextField.h"

class VerifyAccountController : public Controller
{
public:
    explicit VerifyAccountController(QWidget *context);

    TextField code;
    QCoro::Task<void> verify(Callback onSuccess, Callback onFailure);

};

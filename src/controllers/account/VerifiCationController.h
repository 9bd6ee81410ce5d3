#pragma once
// Verifies the account with the code sent to the user.
#include <QCoro/QCoroTask>

#include "controllers/session/Controller.h"
#include "controllers/session/TextField.h"

class VerifiCationController : public Controller
{
public:
    explicit VerifiCationController(QWidget *context);

    TextField code;
    QCoro::Task<void> verify(Callback onSuccess, Callback onFailure);

};

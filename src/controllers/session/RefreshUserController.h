#pragma once
// Logs in again with the stored credentials and refreshes the token and the user record.
#include <QCoro/QCoroTask>

#include "controllers/session/Controller.h"

class RefreshUserController : public Controller
{
public:
    explicit RefreshUserController(QWidget *context);

    QCoro::Task<void> control(Callback onSuccess, Callback onFailure);
};

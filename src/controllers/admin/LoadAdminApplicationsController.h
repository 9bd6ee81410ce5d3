#pragma once
// Loads every page of all publishers' applications for the admin console.
#include <QCoro/QCoroTask>

#include "controllers/session/Controller.h"

class LoadAdminApplicationsController : public Controller
{
public:
    explicit LoadAdminApplicationsController(QWidget *context);

    QCoro::Task<void> getApplicationList(Callback onCode200 = {}, Callback onCodeNot200 = {});
};

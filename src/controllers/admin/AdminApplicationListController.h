#pragma once
// Loads every page of all publishers' applications for the admin console.
#include <QCoro/QCoroTask>

#include "controllers/session/Controller.h"

class AdminApplicationListController : public Controller
{
public:
    explicit AdminApplicationListController(QWidget *context);

    QCoro::Task<void> getApplicationList(Callback onCode200 = {}, Callback onCodeNot200 = {});
};

#pragma once
// Loads every page of the publisher's applications and replaces the stored list.
#include <QCoro/QCoroTask>
#include <functional>

#include "controllers/session/Controller.h"

class LoadApplicationsController : public Controller
{
public:
    explicit LoadApplicationsController(QWidget *context);

    QCoro::Task<void> getApplicationList(std::function<void(const Json &)> onCode200 = {},
                                         Callback onCodeNot200 = {});

    // Starts a reload without callbacks and without waiting (after a change on the backend).
    static void refresh(QWidget *context);
};

#pragma once
// Reads the client version the backend requires, for the administrator's version page: unlike
// the version gate it lets the page open whatever the version is, so that a version published
// by mistake can be replaced from this client.
#include <QCoro/QCoroTask>

#include "controllers/session/Controller.h"

class LoadPublishedVersionController : public Controller
{
public:
    explicit LoadPublishedVersionController(QWidget *context);

    // Stores the published version as the current one and calls onSuccess; a refusal or a failed
    // request shows a red banner and calls onFailure.
    QCoro::Task<void> load(Callback onSuccess, Callback onFailure);
};

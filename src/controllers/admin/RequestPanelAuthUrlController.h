#pragma once
// Asks the backend to produce the authorisation address of a panel.
#include <QCoro/QCoroTask>

#include "controllers/session/Controller.h"

class RequestPanelAuthUrlController : public Controller
{
public:
    RequestPanelAuthUrlController(QWidget *context, qint64 panelId);

    QCoro::Task<void> update(Callback onSuccess, Callback onFailure);

private:
    qint64 m_panelId;
};

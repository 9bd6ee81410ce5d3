#pragma once
// Moves an application to another workflow state.
#include <QCoro/QCoroTask>

#include "controllers/session/Controller.h"

class ChangeApplicationStatusController : public Controller
{
public:
    ChangeApplicationStatusController(QWidget *context, qint64 appId, QString status, QString rejectionReason);

    QCoro::Task<void> changeAppStatus();

private:
    qint64 m_appId;
    QString m_status;
    QString m_rejectionReason;
};

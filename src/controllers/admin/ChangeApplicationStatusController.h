#pragma once
// Moves an application to another workflow state.
#include <QCoro/QCoroTask>

#include "controllers/admin/AdminStep.h"
#include "controllers/session/Controller.h"

class ChangeApplicationStatusController : public Controller
{
public:
    ChangeApplicationStatusController(QWidget *context, qint64 appId, QString status, QString rejectionReason);

    // Tells the outcome; the admin list is reloaded once the backend has answered (a refusal
    // may still have changed something), and success closes the current page.
    QCoro::Task<void> changeAppStatus();

    // The request alone (with its re-login and the reload after an answer), for an action that
    // tells one outcome of several requests.
    QCoro::Task<AdminStep> save() const;

private:
    qint64 m_appId;
    QString m_status;
    QString m_rejectionReason;
};

#pragma once
// Asks the backend to refresh a panel's AdMob report.
#include <QCoro/QCoroTask>

#include "controllers/session/Controller.h"

class RefreshPanelReportController : public Controller
{
public:
    RefreshPanelReportController(QWidget *context, qint64 panelId);

    QCoro::Task<void> update(Callback onSuccess, Callback onFailure);

private:
    qint64 m_panelId;
};

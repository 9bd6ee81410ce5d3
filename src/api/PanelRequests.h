#pragma once
// The client version, and the service's AdMob accounts ("panels").
#include <QCoro/QCoroTask>
#include <QString>

#include "common/Json.h"

class PanelRequests
{
public:
    QCoro::Task<Json> getVersion(QString token);
    QCoro::Task<Json> getPanel(QString token);
    // Sends the OAuth client configuration of the settings; without a complete one nothing is
    // sent and the request fails.
    QCoro::Task<Json> addPanel(QString name, QString token);
    QCoro::Task<Json> updateReport(qint64 panelId, QString token);
    QCoro::Task<Json> updatePanel(qint64 panelId, QString token);
    QCoro::Task<Json> addVersion(QString token, QString version);
};

#pragma once
// Ad unit tokens (the AdMob ad unit ids) and the final removal of ad units.
#include <QCoro/QCoroTask>
#include <QString>

#include "common/Json.h"

class AdminAdUnitRequests
{
public:
    explicit AdminAdUnitRequests(QString baseUrl);

    QCoro::Task<Json> setAdUnitToken(qint64 adUnitId, QString adUnitToken, QString token);
    QCoro::Task<Json> hardDeleteToken(qint64 adUnitId, QString token);

private:
    QString m_baseUrl;
};

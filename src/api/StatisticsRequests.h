#pragma once
// The AdMob statistics of one application.
#include <QCoro/QCoroTask>
#include <QString>

#include "common/Json.h"

class StatisticsRequests
{
public:
    QCoro::Task<Json> getListAdmobData(qint64 appId, QString token);
};

#pragma once
// The AdMob statistics of one application.
#include <QCoro/QCoroTask>
#include <QString>

#include "common/Json.h"

class AdmobDataHttps
{
public:
    QCoro::Task<Json> getListAdmobData(qint64 appId, QString token);
};

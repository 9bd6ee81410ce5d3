#pragma once
// The review workflow: status changes, the ads text line and the AdMob application number.
#include <QCoro/QCoroTask>
#include <QString>

#include "common/Json.h"

class ReviewRequests
{
public:
    QCoro::Task<Json> changeAppStatusHttps(qint64 appId, QString rejectionReason, QString status, QString token);
    QCoro::Task<Json> setPubTxtId(qint64 appId, QString txtContent, QString token);
    QCoro::Task<Json> setAdmobId(qint64 admobNumber, qint64 appId, QString token);
};

/*
 * Declares two request coroutines, each delivering the decoded response object from the base URL
 * given at construction.
 */
#pragma once
// The publisher's ad units: create and delete.
#include <QCoro/QCoroTask>
#include <QString>

#include "common/Json.h"

class AdUnitRequests
{
public:
    explicit AdUnitRequests(QString baseUrl);

    QCoro::Task<Json> createAdUnit(QString name, QString type, qint64 appId, QString token);
    QCoro::Task<Json> deleteAdunit(qint64 adUnitId, QString token);

private:
    QString m_baseUrl;
};

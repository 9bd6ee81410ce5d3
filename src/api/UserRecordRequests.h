/*
 * Declares an asynchronous fetch of the user's record, bound to a base URL given at construction.
 */
#pragma once
// The logged-in user's own record.
#include <QCoro/QCoroTask>
#include <QString>

#include "common/Json.h"

class UserRecordRequests
{
public:
    explicit UserRecordRequests(QString baseUrl);

    QCoro::Task<Json> getUserData(QString token);

private:
    QString m_baseUrl;
};

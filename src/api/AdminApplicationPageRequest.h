#pragma once
// One page (30 applications) of every publisher's applications.
#include <QCoro/QCoroTask>
#include <QString>

#include "common/Json.h"

class AdminApplicationPageRequest
{
public:
    static constexpr int pageSize = 30;
    QCoro::Task<Json> getList(qint64 page, QString token);
};

#pragma once
// One page (30 applications) of the publisher's own applications.
#include <QCoro/QCoroTask>
#include <QString>

#include "common/Json.h"

class ApplicationPageRequest
{
public:
    static constexpr int pageSize = 30;
    QCoro::Task<Json> getList(qint64 page, QString token);
};

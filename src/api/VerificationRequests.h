#pragma once
// Account verification: ask for a code, then submit it.
#include <QCoro/QCoroTask>
#include <QString>

#include "common/Json.h"

class VerificationRequests
{
public:
    QCoro::Task<Json> sendVerificationCode(QString token);
    // The code travels as its decimal text.
    QCoro::Task<Json> verificationCode(qint64 code, QString token);
};

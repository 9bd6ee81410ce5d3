#pragma once
// The unauthorised account requests: login, sign-up and the password reset.
#include <QCoro/QCoroTask>
#include <QString>

#include "common/Json.h"

class AccountRequests
{
public:
    explicit AccountRequests(QString baseUrl);

    // The identifier goes under the key of its kind ("email", "phone" or "username").
    QCoro::Task<Json> loginUser(QString password, QString identifier);
    QCoro::Task<Json> signUpUser(QString emailOrPhone, QString password, QString userName);
    QCoro::Task<Json> sendResetPasswordOtp(QString identifier);
    QCoro::Task<Json> resetPassword(qint64 resetCode, QString newPassword, QString identifier);

private:
    QString m_baseUrl;
};

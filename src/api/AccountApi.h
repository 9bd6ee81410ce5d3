#pragma once
// The account's requests, as the backend's account endpoints serve them: login, sign-up, the
// password reset, the user's own record, verification, the client version, the profile and the
// wallet.
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

#include "common/Json.h"

class AccountApi
{
public:
    // Without a base URL, each request takes the one of this run's settings when it is made.
    AccountApi() = default;
    explicit AccountApi(QString baseUrl);

    // A request reads the base URL before its first suspension: a temporary AccountApi is enough.

    // The identifier goes under the key of its kind ("email", "phone" or "username").
    QCoro::Task<Json> login(QString password, QString identifier);
    QCoro::Task<Json> signUp(QString emailOrPhone, QString password, QString userName);
    QCoro::Task<Json> sendResetCode(QString identifier);
    QCoro::Task<Json> resetPassword(qint64 resetCode, QString newPassword, QString identifier);

    QCoro::Task<Json> getUser(QString token);
    QCoro::Task<Json> sendVerificationCode(QString token);
    // The code travels as its decimal text.
    QCoro::Task<Json> verifyCode(qint64 code, QString token);
    QCoro::Task<Json> getVersion(QString token);

    QCoro::Task<Json> completeProfile(QString fullName, QString secondaryPhone, QString telegramId, QString token);
    QCoro::Task<Json> addWallet(qint64 cardNumber, QString cardOwnerName, QString token, QString cryptoWallet);
    QCoro::Task<Json> editWallet(qint64 cardNumber, QString cardOwnerName, QString token, QString cryptoWallet,
                                 qint64 walletId);

private:
    QString baseUrl() const;
    std::optional<QString> m_baseUrl;
};

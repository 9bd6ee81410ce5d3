/*
 * Declares coroutine request functions that each build a JSON body from their arguments and send
 * it to the base URL given at construction, yielding the Json of the answer.
 */
#pragma once
// The publisher's forms: applications, ownership proof, personal details, wallet, earning.
#include <QCoro/QCoroTask>
#include <QString>

#include "common/Json.h"

class PublisherFormsRequests
{
public:
    explicit PublisherFormsRequests(QString baseUrl);

    QCoro::Task<Json> addApp(QString description, QString name, QString url, QString platform, QString token);
    QCoro::Task<Json> editAddApp(QString description, qint64 appId, QString name, QString url, QString platform,
                                 QString token);
    QCoro::Task<Json> provideTxt(qint64 appId, QString token, QString txtUrl);
    QCoro::Task<Json> completeProfile(QString fullName, QString secondaryPhone, QString telegramId, QString token);
    QCoro::Task<Json> addWallet(qint64 cardNumber, QString cardOwnerName, QString token, QString cryptoWallet);
    QCoro::Task<Json> editWallet(qint64 cardNumber, QString cardOwnerName, QString token, QString cryptoWallet,
                                 qint64 walletId);
    QCoro::Task<Json> totalEarning(qint64 appId, QString token);

private:
    // Fixed for the object's lifetime; every request made through this object uses this URL.
    QString m_baseUrl;
};

#pragma once
// The publisher's requests, as the backend's publisher endpoints serve them: the own
// applications, their forms and ownership proof, earnings and statistics, and ad units.
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

#include "common/Json.h"

class PublisherApi
{
public:
    static constexpr int pageSize = 30; // applications per page

    // Without a base URL, each request takes the one of this run's settings when it is made.
    PublisherApi() = default;
    explicit PublisherApi(QString baseUrl);

    // A request reads the base URL before its first suspension: a temporary PublisherApi is enough.

    QCoro::Task<Json> applicationPage(qint64 page, QString token);
    QCoro::Task<Json> addApplication(QString description, QString name, QString url, QString platform,
                                     QString token);
    QCoro::Task<Json> editApplication(QString description, qint64 appId, QString name, QString url,
                                      QString platform, QString token);
    QCoro::Task<Json> provideAdsTxt(qint64 appId, QString token, QString txtUrl);
    QCoro::Task<Json> totalEarning(qint64 appId, QString token);
    QCoro::Task<Json> appStatistics(qint64 appId, QString token);

    QCoro::Task<Json> createAdUnit(QString name, QString type, qint64 appId, QString token);
    QCoro::Task<Json> deleteAdUnit(qint64 adUnitId, QString token);

private:
    QString baseUrl() const;
    std::optional<QString> m_baseUrl;
};

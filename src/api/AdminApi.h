#pragma once
// The administrator's requests, as the backend's admin endpoints serve them: every publisher's
// applications and their review, ad-unit tokens, the panels and the client version.
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/Json.h"

class AdminApi
{
public:
    static constexpr int pageSize = 30; // applications per page

    // Without a base URL, each request takes the one of this run's settings when it is made.
    AdminApi() = default;
    explicit AdminApi(QString baseUrl);

    // A request reads the base URL before its first suspension: a temporary AdminApi is enough.

    QCoro::Task<Json> applicationPage(qint64 page, QString token);
    QCoro::Task<Json> changeApplicationStatus(qint64 appId, QString rejectionReason, QString status, QString token);
    QCoro::Task<Json> setThumbnail(qint64 appId, QString thumbnail, QString token);
    QCoro::Task<Json> setScreenshots(qint64 appId, QStringList screenshots, QString token);
    QCoro::Task<Json> setAdsTxtContent(qint64 appId, QString txtContent, QString token);
    QCoro::Task<Json> setAdmobId(qint64 admobNumber, qint64 appId, QString token);

    QCoro::Task<Json> setAdUnitToken(qint64 adUnitId, QString adUnitToken, QString token);
    QCoro::Task<Json> hardDeleteAdUnit(qint64 adUnitId, QString token);

    QCoro::Task<Json> getPanels(QString token);
    // Sends the OAuth client configuration of the settings; without a complete one nothing is
    // sent and the request fails.
    QCoro::Task<Json> addPanel(QString name, QString token);
    QCoro::Task<Json> updateReport(qint64 panelId, QString token);
    QCoro::Task<Json> panelAuthUrl(qint64 panelId, QString token);
    QCoro::Task<Json> setVersion(QString token, QString version);

private:
    QString baseUrl() const;
    std::optional<QString> m_baseUrl;
};

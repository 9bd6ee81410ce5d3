/*
 * Declares a column reader that keeps a JSON list of AdMob application objects in a SharedJson,
 * which each getter reads again.
 */
#pragma once
// Projections of a list of "admob_data" objects (ApplicationColumns::getApplicationAdmobData).
#include <QList>
#include <QString>
#include <optional>

#include "api/SharedJson.h"

class NetworkApplicationColumns
{
public:
    explicit NetworkApplicationColumns(const Json &admobData);

    QList<std::optional<QString>> getAdmobAppId() const;
    QList<std::optional<QString>> getAdmobAppPlatform() const;
    QList<std::optional<QString>> getAdmobAppApprovalState() const;

private:
    SharedJson m_list;
};

/*
 * Holds the list given at construction and exposes three getters, each building a column of
 * std::optional<QString> from that list on every call.
 */
#pragma once
// Projections of a list of "admob_data" objects (ApplicationProcessor::getApplicationAdmobData).
#include <QList>
#include <QString>
#include <optional>

#include "api/SharedJson.h"

class AdmobApplicationProcessor
{
public:
    explicit AdmobApplicationProcessor(const Json &admobData);

    QList<std::optional<QString>> getAdmobAppId() const;
    QList<std::optional<QString>> getAdmobAppPlatform() const;
    QList<std::optional<QString>> getAdmobAppApprovalState() const;

private:
    SharedJson m_list;
};

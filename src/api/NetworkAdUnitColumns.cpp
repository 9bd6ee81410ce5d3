/*
 * Gives one column per ad unit member: each getter parses every element with
 * NetworkAdUnit::fromJson and picks one optional text. Index i of all three columns is therefore
 * the same ad unit.
 */
#include "api/NetworkAdUnitColumns.h"

#include "api/NetworkAdUnit.h"
#include "api/RecordReader.h"

namespace {
template <typename Field>
QList<std::optional<QString>> project(const Json &list, Field field)
{
    return projectList<std::optional<QString>>(list, "AdUnitMainExtractor",
                                               [&](const Json &e) { return field(NetworkAdUnit::fromJson(e)); });
}
} // namespace

NetworkAdUnitColumns::NetworkAdUnitColumns(const Json &adUnits) : m_list(adUnits) {}

QList<std::optional<QString>> NetworkAdUnitColumns::getAppAdUnitDisplayId() const
{
    // Picks adUnitId; the display name is the next getter's.
    return project(m_list, [](const NetworkAdUnit &u) { return u.adUnitId; });
}

QList<std::optional<QString>> NetworkAdUnitColumns::getAppAdUnitDisplayName() const
{
    return project(m_list, [](const NetworkAdUnit &u) { return u.displayName; });
}

QList<std::optional<QString>> NetworkAdUnitColumns::getAppAdUnitFormat() const
{
    return project(m_list, [](const NetworkAdUnit &u) { return u.adFormat; });
}

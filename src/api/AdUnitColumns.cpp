/*
 * Turns one application's "adunits" JSON list into columns: each getter parses every element into
 * an AdUnit and returns one field per element, in list order. project passes the list, the label
 * "AdUnitExtractor" and a per-element function to projectList.
 */
#include "api/AdUnitColumns.h"

#include "api/AdUnit.h"
#include "api/RecordReader.h"

namespace {
template <typename Entry, typename Field>
QList<Entry> project(const Json &list, Field field)
{
    // Each call parses every element again with AdUnit::fromJson and keeps only the requested
    // field.
    return projectList<Entry>(list, "AdUnitExtractor",
                              [&](const Json &e) { return field(AdUnit::fromJson(e)); });
}
} // namespace

AdUnitColumns::AdUnitColumns(const Json &adUnits) : m_list(adUnits) {}

QList<std::optional<qint64>> AdUnitColumns::getAppAdUnitId() const
{
    return project<std::optional<qint64>>(m_list, [](const AdUnit &u) { return u.id; });
}

QList<std::optional<QString>> AdUnitColumns::getAppAdUnitName() const
{
    return project<std::optional<QString>>(m_list, [](const AdUnit &u) { return u.name; });
}

QList<std::optional<QString>> AdUnitColumns::getAppAdUnitType() const
{
    return project<std::optional<QString>>(m_list, [](const AdUnit &u) { return u.type; });
}

QList<std::optional<QString>> AdUnitColumns::getAppAdUnitToken() const
{
    return project<std::optional<QString>>(m_list, [](const AdUnit &u) { return u.token; });
}

QList<std::optional<bool>> AdUnitColumns::getAppAdUnitIsDeleted() const
{
    return project<std::optional<bool>>(m_list, [](const AdUnit &u) { return u.is_deleted; });
}

QStringList AdUnitColumns::getAppAdUnitDate() const
{
    // The "date" column holds each unit's "_id" text, which is never optional.
    return project<QString>(m_list, [](const AdUnit &u) { return u._id; });
}

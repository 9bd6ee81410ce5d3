/*
 * Projects a JSON list of ad units into columns, one getter per field of AdUnitExtractor. Each
 * getter names its entry type and a field selector; project hands the list to projectList under
 * the record name "AdUnitExtractor", and the callback parses an element with
 * AdUnitExtractor::fromJson before picking the field. Each call parses afresh, so reading several
 * columns parses the elements once per column.
 */
#include "api/AdUnitProcessor.h"

#include "api/AdUnitExtractor.h"
#include "api/RecordReader.h"

namespace {
// Entry must be given explicitly because the columns differ: optional number, optional text,
// optional flag, and a plain QString for getAppAdUnitDate.
template <typename Entry, typename Field>
QList<Entry> project(const Json &list, Field field)
{
    return projectList<Entry>(list, "AdUnitExtractor",
                              [&](const Json &e) { return field(AdUnitExtractor::fromJson(e)); });
}
} // namespace

AdUnitProcessor::AdUnitProcessor(const Json &adUnits) : m_list(adUnits) {}

QList<std::optional<qint64>> AdUnitProcessor::getAppAdUnitId() const
{
    return project<std::optional<qint64>>(m_list, [](const AdUnitExtractor &u) { return u.id; });
}

QList<std::optional<QString>> AdUnitProcessor::getAppAdUnitName() const
{
    return project<std::optional<QString>>(m_list, [](const AdUnitExtractor &u) { return u.name; });
}

QList<std::optional<QString>> AdUnitProcessor::getAppAdUnitType() const
{
    return project<std::optional<QString>>(m_list, [](const AdUnitExtractor &u) { return u.type; });
}

QList<std::optional<QString>> AdUnitProcessor::getAppAdUnitToken() const
{
    return project<std::optional<QString>>(m_list, [](const AdUnitExtractor &u) { return u.token; });
}

QList<std::optional<bool>> AdUnitProcessor::getAppAdUnitIsDeleted() const
{
    return project<std::optional<bool>>(m_list, [](const AdUnitExtractor &u) { return u.is_deleted; });
}

QStringList AdUnitProcessor::getAppAdUnitDate() const
{
    return project<QString>(m_list, [](const AdUnitExtractor &u) { return u._id; });
}

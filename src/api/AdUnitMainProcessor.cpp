/*
 * Keeps a JSON list of ad units and turns it into columns: each getter calls the shared project
 * helper, which hands the list to projectList with a callback that parses an element with
 * AdUnitMainExtractor::fromJson and keeps one optional text field.
 */
#include "api/AdUnitMainProcessor.h"

#include "api/AdUnitMainExtractor.h"
#include "api/RecordReader.h"

namespace {
// Every column here is optional text, so the entry type is fixed and only the field selector
// varies.
template <typename Field>
QList<std::optional<QString>> project(const Json &list, Field field)
{
    return projectList<std::optional<QString>>(list, "AdUnitMainExtractor",
                                               [&](const Json &e) { return field(AdUnitMainExtractor::fromJson(e)); });
}
} // namespace

AdUnitMainProcessor::AdUnitMainProcessor(const Json &adUnits) : m_list(adUnits) {}

QList<std::optional<QString>> AdUnitMainProcessor::getAppAdUnitDisplayId() const
{
    return project(m_list, [](const AdUnitMainExtractor &u) { return u.adUnitId; });
}

QList<std::optional<QString>> AdUnitMainProcessor::getAppAdUnitDisplayName() const
{
    return project(m_list, [](const AdUnitMainExtractor &u) { return u.displayName; });
}

QList<std::optional<QString>> AdUnitMainProcessor::getAppAdUnitFormat() const
{
    return project(m_list, [](const AdUnitMainExtractor &u) { return u.adFormat; });
}

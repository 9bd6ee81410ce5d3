/*
 * Projects a list of admob_data objects into three optional-text columns. Each getter reparses the
 * elements with AdmobApplicationData::fromJson and keeps one field.
 */
#include "api/AdmobApplicationProcessor.h"

#include "api/AdmobApplicationData.h"
#include "api/RecordReader.h"

namespace {
// All three columns are optional text, so the entry type is fixed and only the field selector
// varies; the record name goes to projectList with each call.
template <typename Field>
QList<std::optional<QString>> project(const Json &list, Field field)
{
    return projectList<std::optional<QString>>(list, "AdmobApplicationData",
                                               [&](const Json &e) { return field(AdmobApplicationData::fromJson(e)); });
}
} // namespace

AdmobApplicationProcessor::AdmobApplicationProcessor(const Json &admobData) : m_list(admobData) {}

QList<std::optional<QString>> AdmobApplicationProcessor::getAdmobAppId() const
{
    return project(m_list, [](const AdmobApplicationData &a) { return a.appId; });
}

QList<std::optional<QString>> AdmobApplicationProcessor::getAdmobAppPlatform() const
{
    return project(m_list, [](const AdmobApplicationData &a) { return a.platform; });
}

QList<std::optional<QString>> AdmobApplicationProcessor::getAdmobAppApprovalState() const
{
    return project(m_list, [](const AdmobApplicationData &a) { return a.appApprovalState; });
}

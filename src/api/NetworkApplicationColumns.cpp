/*
 * Gives one column per member of the admob_data objects: each getter parses every element with
 * NetworkApplication::fromJson and returns one optional text per element, in list order.
 */
#include "api/NetworkApplicationColumns.h"

#include "api/NetworkApplication.h"
#include "api/RecordReader.h"

namespace {
template <typename Field>
QList<std::optional<QString>> project(const Json &list, Field field)
{
    // Every column reads its elements under the record name "AdmobApplicationData".
    return projectList<std::optional<QString>>(list, "AdmobApplicationData",
                                               [&](const Json &e) { return field(NetworkApplication::fromJson(e)); });
}
} // namespace

NetworkApplicationColumns::NetworkApplicationColumns(const Json &admobData) : m_list(admobData) {}

QList<std::optional<QString>> NetworkApplicationColumns::getAdmobAppId() const
{
    return project(m_list, [](const NetworkApplication &a) { return a.appId; });
}

QList<std::optional<QString>> NetworkApplicationColumns::getAdmobAppPlatform() const
{
    return project(m_list, [](const NetworkApplication &a) { return a.platform; });
}

QList<std::optional<QString>> NetworkApplicationColumns::getAdmobAppApprovalState() const
{
    return project(m_list, [](const NetworkApplication &a) { return a.appApprovalState; });
}

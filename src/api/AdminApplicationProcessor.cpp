/*
 * Projects the administrator's application list into columns, parsing each element as
 * AdminApplicationData. project passes the results through projectList and present through
 * projectPresent, both under the record name "AdminApplicationData". The getters differ only in
 * the field each selector picks, and each call parses the list afresh.
 */
#include "api/AdminApplicationProcessor.h"

#include "api/AdminApplicationData.h"
#include "api/RecordReader.h"

namespace {
constexpr const char *record = "AdminApplicationData";

// Entry is named by each getter because the columns hold text, numbers or SharedJson lists.
template <typename Entry, typename Field>
QList<Entry> project(const Json &list, Field field)
{
    return projectList<Entry>(list, record, [&](const Json &e) { return field(AdminApplicationData::fromJson(e)); });
}

template <typename Entry, typename Field>
QList<Entry> present(const Json &list, Field field)
{
    return projectPresent<Entry>(list, record, [&](const Json &e) { return field(AdminApplicationData::fromJson(e)); });
}
} // namespace

AdminApplicationProcessor::AdminApplicationProcessor(const Json &applications) : m_list(applications) {}

QStringList AdminApplicationProcessor::getApplicationNames() const
{
    return project<QString>(m_list, [](const AdminApplicationData &a) { return a.name; });
}

QStringList AdminApplicationProcessor::getApplicationDescriptions() const
{
    return project<QString>(m_list, [](const AdminApplicationData &a) { return a.description; });
}

QStringList AdminApplicationProcessor::getApplicationUrls() const
{
    return project<QString>(m_list, [](const AdminApplicationData &a) { return a.url; });
}

QStringList AdminApplicationProcessor::getApplicationStatuses() const
{
    return project<QString>(m_list, [](const AdminApplicationData &a) { return a.status; });
}

QStringList AdminApplicationProcessor::getApplicationPlatform() const
{
    return project<QString>(m_list, [](const AdminApplicationData &a) { return a.platform; });
}

QList<qint64> AdminApplicationProcessor::getApplicationUserIds() const
{
    return project<qint64>(m_list, [](const AdminApplicationData &a) { return a.id; });
}

Json AdminApplicationProcessor::getApplicationAdUnits() const
{
    Json out = Json::array();
    // Each application's adunits SharedJson is unwrapped with get() and pushed whole, giving an
    // array with one list per projected application; with nothing projected, the result is an
    // empty array.
    for (const SharedJson &units : project<SharedJson>(m_list, [](const AdminApplicationData &a) { return a.adunits; }))
        out.push_back(units.get());
    return out;
}

QStringList AdminApplicationProcessor::getApplicationTxtContent() const
{
    // txt_content is wrapped in an always-engaged optional so it fits the optional-returning
    // selector present takes.
    return present<QString>(m_list, [](const AdminApplicationData &a) { return std::optional<QString>(a.txt_content); });
}

QStringList AdminApplicationProcessor::getApplicationTxtUrls() const
{
    // txt_url is already optional and goes straight to present.
    return present<QString>(m_list, [](const AdminApplicationData &a) { return a.txt_url; });
}

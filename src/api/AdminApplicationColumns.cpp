/*
 * Turns the administrator's application list into per-field columns, parsing each element with
 * AdminApplication::fromJson. project maps the list through projectList, while present goes
 * through projectPresent for the two text-file fields. Both helpers pass the same record name.
 */
#include "api/AdminApplicationColumns.h"

#include "api/AdminApplication.h"
#include "api/RecordReader.h"

namespace {
constexpr const char *record = "AdminApplicationData";

template <typename Entry, typename Field>
QList<Entry> project(const Json &list, Field field)
{
    return projectList<Entry>(list, record, [&](const Json &e) { return field(AdminApplication::fromJson(e)); });
}

// The field selector returns an optional, which projectPresent receives in place of a plain value.
template <typename Entry, typename Field>
QList<Entry> present(const Json &list, Field field)
{
    return projectPresent<Entry>(list, record, [&](const Json &e) { return field(AdminApplication::fromJson(e)); });
}
} // namespace

AdminApplicationColumns::AdminApplicationColumns(const Json &applications) : m_list(applications) {}

QStringList AdminApplicationColumns::getApplicationNames() const
{
    return project<QString>(m_list, [](const AdminApplication &a) { return a.name; });
}

QStringList AdminApplicationColumns::getApplicationDescriptions() const
{
    return project<QString>(m_list, [](const AdminApplication &a) { return a.description; });
}

QStringList AdminApplicationColumns::getApplicationUrls() const
{
    return project<QString>(m_list, [](const AdminApplication &a) { return a.url; });
}

QStringList AdminApplicationColumns::getApplicationStatuses() const
{
    return project<QString>(m_list, [](const AdminApplication &a) { return a.status; });
}

QStringList AdminApplicationColumns::getApplicationPlatform() const
{
    return project<QString>(m_list, [](const AdminApplication &a) { return a.platform; });
}

QList<qint64> AdminApplicationColumns::getApplicationUserIds() const
{
    return project<qint64>(m_list, [](const AdminApplication &a) { return a.id; });
}

Json AdminApplicationColumns::getApplicationAdUnits() const
{
    Json out = Json::array();
    // Each application's adunits list is unwrapped with get() and appended whole, so the result is
    // an array of arrays in the order project returns them; with nothing projected, the result is
    // an empty array.
    for (const SharedJson &units : project<SharedJson>(m_list, [](const AdminApplication &a) { return a.adunits; }))
        out.push_back(units.get());
    return out;
}

QStringList AdminApplicationColumns::getApplicationTxtContent() const
{
    // txt_content is a plain QString, so it is wrapped in an engaged optional to fit the selector
    // shape present takes.
    return present<QString>(m_list, [](const AdminApplication &a) { return std::optional<QString>(a.txt_content); });
}

QStringList AdminApplicationColumns::getApplicationTxtUrls() const
{
    return present<QString>(m_list, [](const AdminApplication &a) { return a.txt_url; });
}

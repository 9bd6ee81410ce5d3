/*
 * Turns the stored application list into columns: each getter hands the list to projectList with a
 * converter that parses one element through Application::fromJson and picks one member. Entry i of
 * every column therefore belongs to the same application. The two JSON-valued members go through
 * projectJson instead, which gathers the picked values into a JSON array rather than a QList.
 */
#include "api/ApplicationColumns.h"

#include "api/Application.h"
#include "api/RecordReader.h"

namespace {
constexpr const char *record = "ApplicationData";

// Entry is the column's element type and Field any callable from a parsed Application to Entry;
// the per-element converter captures field by reference.
template <typename Entry, typename Field>
QList<Entry> project(const Json &list, Field field)
{
    return projectList<Entry>(list, record, [&](const Json &e) { return field(Application::fromJson(e)); });
}

// member points at one SharedJson field of Application, so one helper serves both adunits and
// admob_data; two applications whose adunits are [u1] and [] give [[u1], []].
Json projectJson(const Json &list, const SharedJson Application::*member)
{
    Json out = Json::array();
    for (const SharedJson &value : project<SharedJson>(list, [member](const Application &a) { return a.*member; }))
        out.push_back(value.get());
    return out;
}
} // namespace

ApplicationColumns::ApplicationColumns(const Json &applications) : m_list(applications) {}

QStringList ApplicationColumns::getApplicationStatus() const
{
    return project<QString>(m_list, [](const Application &a) { return a.status; });
}

QStringList ApplicationColumns::getApplicationNames() const
{
    return project<QString>(m_list, [](const Application &a) { return a.name; });
}

QList<qint64> ApplicationColumns::getApplicationAppId() const
{
    return project<qint64>(m_list, [](const Application &a) { return a.id; });
}

QStringList ApplicationColumns::getApplicationPlatform() const
{
    return project<QString>(m_list, [](const Application &a) { return a.platform; });
}

QStringList ApplicationColumns::getApplicationUrl() const
{
    return project<QString>(m_list, [](const Application &a) { return a.url; });
}

QStringList ApplicationColumns::getApplicationDescription() const
{
    return project<QString>(m_list, [](const Application &a) { return a.description; });
}

QStringList ApplicationColumns::getApplicationTxtUrl() const
{
    // An absent txt_url becomes an empty QString rather than being dropped, so this column keeps
    // one entry per application.
    return project<QString>(m_list, [](const Application &a) { return a.txt_url.value_or(QString()); });
}

QStringList ApplicationColumns::getApplicationTxtContent() const
{
    return project<QString>(m_list, [](const Application &a) { return a.txt_content; });
}

// Unlike the txt URL, a missing rejection reason stays nullopt, so callers can tell absent from
// empty.
QList<std::optional<QString>> ApplicationColumns::getApplicationRejectedReason() const
{
    return project<std::optional<QString>>(m_list, [](const Application &a) { return a.rejection_reason; });
}

Json ApplicationColumns::getApplicationAdUnit() const
{
    return projectJson(m_list, &Application::adunits);
}

Json ApplicationColumns::getApplicationAdmobData() const
{
    return projectJson(m_list, &Application::admob_data);
}

QStringList ApplicationColumns::getApplicationThumbNail() const
{
    return project<QString>(m_list, [](const Application &a) { return a.thumbnail; });
}

QList<std::optional<QStringList>> ApplicationColumns::getApplicationScreenShots() const
{
    return project<std::optional<QStringList>>(m_list, [](const Application &a) { return a.screenshots; });
}

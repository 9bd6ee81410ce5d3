/*
 * Gives the same per-field columns as ApplicationColumns, but each element is parsed with
 * ApplicationData::fromJson. Every getter runs the whole stored list through projectList, so entry
 * i of each column is the same application. The JSON-valued members are collected into JSON arrays
 * by projectJson.
 */
#include "api/ApplicationProcessor.h"

#include "api/ApplicationData.h"
#include "api/RecordReader.h"

namespace {
constexpr const char *record = "ApplicationData";

// Field maps a parsed ApplicationData to the column's Entry type; the converter given to
// projectList captures it by reference.
template <typename Entry, typename Field>
QList<Entry> project(const Json &list, Field field)
{
    return projectList<Entry>(list, record, [&](const Json &e) { return field(ApplicationData::fromJson(e)); });
}

// member selects adunits or admob_data through a pointer to member; the picked values are pushed
// in list order, so three applications give a three-element array.
Json projectJson(const Json &list, const SharedJson ApplicationData::*member)
{
    Json out = Json::array();
    for (const SharedJson &value : project<SharedJson>(list, [member](const ApplicationData &a) { return a.*member; }))
        out.push_back(value.get());
    return out;
}
} // namespace

ApplicationProcessor::ApplicationProcessor(const Json &applications) : m_list(applications) {}

QStringList ApplicationProcessor::getApplicationStatus() const
{
    return project<QString>(m_list, [](const ApplicationData &a) { return a.status; });
}

QStringList ApplicationProcessor::getApplicationNames() const
{
    return project<QString>(m_list, [](const ApplicationData &a) { return a.name; });
}

QList<qint64> ApplicationProcessor::getApplicationAppId() const
{
    return project<qint64>(m_list, [](const ApplicationData &a) { return a.id; });
}

QStringList ApplicationProcessor::getApplicationPlatform() const
{
    return project<QString>(m_list, [](const ApplicationData &a) { return a.platform; });
}

QStringList ApplicationProcessor::getApplicationUrl() const
{
    return project<QString>(m_list, [](const ApplicationData &a) { return a.url; });
}

QStringList ApplicationProcessor::getApplicationDescription() const
{
    return project<QString>(m_list, [](const ApplicationData &a) { return a.description; });
}

QStringList ApplicationProcessor::getApplicationTxtUrl() const
{
    // A missing txt_url is written as an empty QString, keeping the column aligned by index with
    // the others.
    return project<QString>(m_list, [](const ApplicationData &a) { return a.txt_url.value_or(QString()); });
}

QStringList ApplicationProcessor::getApplicationTxtContent() const
{
    return project<QString>(m_list, [](const ApplicationData &a) { return a.txt_content; });
}

QList<std::optional<QString>> ApplicationProcessor::getApplicationRejectedReason() const
{
    // A missing reason is kept as nullopt here rather than turned into text.
    return project<std::optional<QString>>(m_list, [](const ApplicationData &a) { return a.rejection_reason; });
}

Json ApplicationProcessor::getApplicationAdUnit() const
{
    return projectJson(m_list, &ApplicationData::adunits);
}

Json ApplicationProcessor::getApplicationAdmobData() const
{
    return projectJson(m_list, &ApplicationData::admob_data);
}

QStringList ApplicationProcessor::getApplicationThumbNail() const
{
    return project<QString>(m_list, [](const ApplicationData &a) { return a.thumbnail; });
}

QList<std::optional<QStringList>> ApplicationProcessor::getApplicationScreenShots() const
{
    return project<std::optional<QStringList>>(m_list, [](const ApplicationData &a) { return a.screenshots; });
}

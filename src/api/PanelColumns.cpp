/*
 * Gives one column per panel member: each getter parses every element of the stored list with
 * Panel::fromJson and picks one member, so index i of every column is the same panel.
 */
#include "api/PanelColumns.h"

#include "api/Panel.h"
#include "api/RecordReader.h"

namespace {
// Entry ranges over the columns' element types, from qint64 ids to PanelTokens; Field maps a
// parsed Panel to it.
template <typename Entry, typename Field>
QList<Entry> project(const Json &list, Field field)
{
    return projectList<Entry>(list, "AdmobAccountExtractor",
                              [&](const Json &e) { return field(Panel::fromJson(e)); });
}
} // namespace

PanelColumns::PanelColumns(const Json &accounts) : m_list(accounts) {}

QList<qint64> PanelColumns::getAdmobAccountAdmobAccountId() const
{
    return project<qint64>(m_list, [](const Panel &a) { return a.id; });
}

QStringList PanelColumns::getAdmobAccountAdmobAccountName() const
{
    return project<QString>(m_list, [](const Panel &a) { return a.name; });
}

QList<PanelTokens> PanelColumns::getAdmobAccountAdmobAccountTokens() const
{
    return project<PanelTokens>(m_list, [](const Panel &a) { return a.tokens; });
}

QList<bool> PanelColumns::getAdmobAccountAdmobAccountAuthorized() const
{
    return project<bool>(m_list, [](const Panel &a) { return a.authorized; });
}

QList<QDateTime> PanelColumns::getAdmobAccountAdmobAccountCreatedAt() const
{
    return project<QDateTime>(m_list, [](const Panel &a) { return a.updated_at; });
}

QList<QDateTime> PanelColumns::getAdmobAccountAdmobAccountUpdatedAt() const
{
    return project<QDateTime>(m_list, [](const Panel &a) { return a.updated_at; });
}

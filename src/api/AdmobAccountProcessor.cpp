/*
 * Projects a JSON list of AdMob accounts into columns. Each getter has projectList parse the
 * elements with AdmobAccountExtractor::fromJson and keep one field of the result. No parsed record
 * is kept between calls, so reading several columns parses the list once per column.
 */
#include "api/AdmobAccountProcessor.h"

#include "api/AdmobAccountExtractor.h"
#include "api/RecordReader.h"

namespace {
// Entry is explicit because the columns mix numbers, text, Tokens, flags and QDateTime values, all
// selected from the same parsed record type.
template <typename Entry, typename Field>
QList<Entry> project(const Json &list, Field field)
{
    return projectList<Entry>(list, "AdmobAccountExtractor",
                              [&](const Json &e) { return field(AdmobAccountExtractor::fromJson(e)); });
}
} // namespace

AdmobAccountProcessor::AdmobAccountProcessor(const Json &accounts) : m_list(accounts) {}

QList<qint64> AdmobAccountProcessor::getAdmobAccountAdmobAccountId() const
{
    return project<qint64>(m_list, [](const AdmobAccountExtractor &a) { return a.id; });
}

QStringList AdmobAccountProcessor::getAdmobAccountAdmobAccountName() const
{
    return project<QString>(m_list, [](const AdmobAccountExtractor &a) { return a.name; });
}

QList<Tokens> AdmobAccountProcessor::getAdmobAccountAdmobAccountTokens() const
{
    return project<Tokens>(m_list, [](const AdmobAccountExtractor &a) { return a.tokens; });
}

QList<bool> AdmobAccountProcessor::getAdmobAccountAdmobAccountAuthorized() const
{
    return project<bool>(m_list, [](const AdmobAccountExtractor &a) { return a.authorized; });
}

QList<QDateTime> AdmobAccountProcessor::getAdmobAccountAdmobAccountCreatedAt() const
{
    return project<QDateTime>(m_list, [](const AdmobAccountExtractor &a) { return a.updated_at; });
}

QList<QDateTime> AdmobAccountProcessor::getAdmobAccountAdmobAccountUpdatedAt() const
{
    return project<QDateTime>(m_list, [](const AdmobAccountExtractor &a) { return a.updated_at; });
}

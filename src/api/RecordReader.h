#pragma once
// Reads the members of one stored JSON object by the records' rules: "required" (present,
// not null, of the type), "optional" (absent or null gives nothing), "or" (a default for absent
// or null). A present member of the wrong type always fails, naming the member.
// Included by record sources only: it needs the full JSON library.
#include <QList>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

#include "api/RecordTypeError.h"
#include "common/Json.h"

class RecordReader
{
public:
    RecordReader(const Json &object, const char *record);

    QString requiredText(const char *key) const;
    std::optional<QString> optionalText(const char *key) const;
    QString textOr(const char *key, const QString &fallback = QString()) const;

    qint64 requiredInt(const char *key) const;
    std::optional<qint64> optionalInt(const char *key) const;
    qint64 intOr(const char *key, qint64 fallback) const;

    bool requiredBool(const char *key) const;
    std::optional<bool> optionalBool(const char *key) const;
    bool boolOr(const char *key, bool fallback) const;

    // A list whose elements are all objects; absent or null gives an empty list.
    Json objectListOr(const char *key) const;
    const Json *requiredObjectList(const char *key) const;
    // A list of texts, or nothing when absent or null.
    std::optional<QStringList> optionalTextList(const char *key) const;
    // An object; absent or null gives nothing.
    const Json *optionalObject(const char *key) const;

    [[noreturn]] void fail(const char *key, const QString &problem) const;

private:
    const Json *present(const char *key) const; // nullptr when absent or null
    const Json &m_object;
    const char *m_record;
};

// One record per element of a stored list, in order; a list that is null reads as empty. A
// single element that does not read fails the whole list.
template <typename Record>
QList<Record> readList(const Json &list, const char *record, Record (*read)(const Json &))
{
    QList<Record> out;
    if (list.is_null())
        return out;
    if (!list.is_array())
        throw RecordTypeError(QString::fromLatin1(record), QStringLiteral("(list)"),
                              QStringLiteral("must be a list"));
    out.reserve(qsizetype(list.size()));
    for (const Json &element : list)
        out.append(read(element));
    return out;
}

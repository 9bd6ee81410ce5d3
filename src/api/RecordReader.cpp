/*
 * Reads typed members out of one JSON object held by reference, so a reader must not outlive that
 * object. Every accessor starts from present, which treats an absent member and a null one alike.
 * The optional forms turn that into nothing, the required forms build on them and call fail, and
 * the "or" forms substitute the default. fail throws RecordTypeError carrying the record name
 * given at construction and the member key.
 */
#include "api/RecordReader.h"

#include "common/JsonText.h"

namespace {

// Integers above INT64_MAX arrive as unsigned and would wrap when read as qint64, so they are
// refused: 9223372036854775807 passes, 9223372036854775808 fails. Floats such as 3.0 are not
// integers here and fail too.
bool isInt64(const Json &value)
{
    return value.is_number_integer()
        && !(value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(INT64_MAX));
}

} // namespace

RecordReader::RecordReader(const Json &object, const char *record) : m_object(object), m_record(record)
{
    // A non-object is refused at construction, so the later find calls only ever run on an object.
    if (!object.is_object())
        throw RecordTypeError(QString::fromLatin1(record), QStringLiteral("(record)"),
                              QStringLiteral("must be an object"));
}

void RecordReader::fail(const char *key, const QString &problem) const
{
    throw RecordTypeError(QString::fromLatin1(m_record), QString::fromLatin1(key), problem);
}

const Json *RecordReader::present(const char *key) const
{
    const auto it = m_object.find(key);
    if (it == m_object.end() || it->is_null())
        return nullptr;
    return &*it;
}

QString RecordReader::requiredText(const char *key) const
{
    const std::optional<QString> value = optionalText(key);
    // fail never returns, so *value below is reached only when the member is present.
    if (!value)
        fail(key, QStringLiteral("is required"));
    return *value;
}

std::optional<QString> RecordReader::optionalText(const char *key) const
{
    const Json *value = present(key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        fail(key, QStringLiteral("must be text"));
    return JsonText::toQString(value->get_ref<const std::string &>());
}

QString RecordReader::textOr(const char *key, const QString &fallback) const
{
    return optionalText(key).value_or(fallback);
}

qint64 RecordReader::requiredInt(const char *key) const
{
    const std::optional<qint64> value = optionalInt(key);
    if (!value)
        fail(key, QStringLiteral("is required"));
    return *value;
}

std::optional<qint64> RecordReader::optionalInt(const char *key) const
{
    const Json *value = present(key);
    if (!value)
        return std::nullopt;
    if (!isInt64(*value))
        fail(key, QStringLiteral("must be an integer"));
    return value->get<qint64>();
}

qint64 RecordReader::intOr(const char *key, qint64 fallback) const
{
    return optionalInt(key).value_or(fallback);
}

bool RecordReader::requiredBool(const char *key) const
{
    const std::optional<bool> value = optionalBool(key);
    if (!value)
        fail(key, QStringLiteral("is required"));
    return *value;
}

std::optional<bool> RecordReader::optionalBool(const char *key) const
{
    const Json *value = present(key);
    if (!value)
        return std::nullopt;
    if (!value->is_boolean())
        fail(key, QStringLiteral("must be a boolean"));
    return value->get<bool>();
}

bool RecordReader::boolOr(const char *key, bool fallback) const
{
    return optionalBool(key).value_or(fallback);
}

const Json *RecordReader::requiredObjectList(const char *key) const
{
    const Json *value = present(key);
    if (!value)
        fail(key, QStringLiteral("is required"));
    if (!value->is_array())
        fail(key, QStringLiteral("must be a list"));
    // Every element is checked before the list is returned, so one non-object anywhere fails the
    // whole member.
    for (const Json &element : *value) {
        if (!element.is_object())
            fail(key, QStringLiteral("must be a list of objects"));
    }
    return value;
}

Json RecordReader::objectListOr(const char *key) const
{
    if (!present(key))
        return Json::array();
    // present is checked first so that absent and null give an empty list instead of the
    // required-member failure. The found list is then copied out.
    return *requiredObjectList(key);
}

std::optional<QStringList> RecordReader::optionalTextList(const char *key) const
{
    const Json *value = present(key);
    if (!value)
        return std::nullopt;
    if (!value->is_array())
        fail(key, QStringLiteral("must be a list"));
    // An empty list gives an empty QStringList, which is distinct from nothing (absent or null).
    QStringList out;
    out.reserve(qsizetype(value->size()));
    for (const Json &element : *value) {
        if (!element.is_string())
            fail(key, QStringLiteral("must be a list of texts"));
        out.append(JsonText::toQString(element.get_ref<const std::string &>()));
    }
    return out;
}

const Json *RecordReader::optionalObject(const char *key) const
{
    const Json *value = present(key);
    if (value && !value->is_object())
        fail(key, QStringLiteral("must be an object"));
    // The pointer points into the reader's object and is valid only as long as that object is.
    return value;
}

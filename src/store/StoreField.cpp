/*
 * Converts values between the box form and the typed observables of a store table, and words the
 * error raised when a stored value has the wrong type. Each decode overload checks the box value's
 * type and returns false on a mismatch rather than throwing. StoreField::make's load then turns
 * that false into wrongType, which throws a StoreError. The error message pairs kindName, the type
 * that was expected, with typeName, the type that was found.
 */
#include "store/StoreField.h"

#include <nlohmann/json.hpp>

#include "common/JsonText.h"
#include "store/StoreError.h"

namespace {

QString typeName(BoxValue::Type t)
{
    using T = BoxValue::Type;
    // Names the type that was found for the error message; Date and DateUtc share one wording.
    switch (t) {
    case T::Null: return QStringLiteral("nothing");
    case T::Int: return QStringLiteral("an integer");
    case T::Real: return QStringLiteral("a real number");
    case T::Bool: return QStringLiteral("a boolean");
    case T::Text: return QStringLiteral("a text");
    case T::Bytes: return QStringLiteral("a list of bytes");
    case T::IntList: return QStringLiteral("a list of integers");
    case T::RealList: return QStringLiteral("a list of real numbers");
    case T::BoolList: return QStringLiteral("a list of booleans");
    case T::TextList: return QStringLiteral("a list of texts");
    case T::List: return QStringLiteral("a list");
    case T::Map: return QStringLiteral("a map");
    case T::Date:
    case T::DateUtc: return QStringLiteral("a date");
    case T::BigInt: return QStringLiteral("a big integer");
    }
    // Reached only for a value outside the listed enumerators.
    return QStringLiteral("an unknown type");
}

} // namespace

QString StoreField::kindName() const
{
    // Names the expected type; the IntList wording states the length that make's size check is
    // given.
    switch (kind) {
    case Kind::Text: return QStringLiteral("a text");
    case Kind::Int: return QStringLiteral("an integer");
    case Kind::Bool: return QStringLiteral("a boolean");
    case Kind::Map: return QStringLiteral("a map with text keys");
    case Kind::List: return QStringLiteral("a list");
    case Kind::TextList: return QStringLiteral("a list of texts");
    case Kind::IntList: return QStringLiteral("a list of six integers");
    }
    return {};
}

void StoreField::wrongType(const BoxValue &found) const
{
    // Example: key "firstTime" holding an integer gives: Stored value "firstTime" has the wrong
    // type: expected a boolean, found an integer.
    throw StoreError(QStringLiteral("Stored value \"%1\" has the wrong type: expected %2, found %3.")
                         .arg(key, kindName(), typeName(found.type())));
}

bool StoreField::decode(const BoxValue &v, Kind, QString *out)
{
    if (v.type() != BoxValue::Type::Text)
        return false;
    *out = JsonText::toQString(v.text());
    return true;
}

bool StoreField::decode(const BoxValue &v, Kind, qint64 *out)
{
    if (v.type() != BoxValue::Type::Int)
        return false;
    *out = v.toInt();
    return true;
}

bool StoreField::decode(const BoxValue &v, Kind, bool *out)
{
    if (v.type() != BoxValue::Type::Bool)
        return false;
    *out = v.toBool();
    return true;
}

bool StoreField::decode(const BoxValue &v, Kind kind, Json *out)
{
    // A map is accepted only when every key is text, so one non-text key rejects the whole value;
    // any list type passes the List kind.
    if (kind == Kind::Map) {
        if (v.type() != BoxValue::Type::Map)
            return false;
        for (const auto &[k, e] : v.map()) {
            if (k.type() != BoxValue::Type::Text)
                return false;
        }
    } else if (!v.isAnyList()) {
        return false;
    }
    *out = v.toJson();
    return true;
}

bool StoreField::decode(const BoxValue &v, Kind, QStringList *out)
{
    // Cleared first so that a decode never appends to an earlier content; on false the partial
    // list is unused, as load throws.
    out->clear();
    // Accepts both the typed text list that encode writes and a generic list made only of text; an
    // empty generic list decodes to an empty list.
    if (v.type() == BoxValue::Type::TextList) {
        out->reserve(qsizetype(v.textList().size()));
        for (const auto &s : v.textList())
            out->append(JsonText::toQString(s));
        return true;
    }
    if (v.type() != BoxValue::Type::List)
        return false;
    for (const auto &e : v.list()) {
        if (e.type() != BoxValue::Type::Text)
            return false;
        out->append(JsonText::toQString(e.text()));
    }
    return true;
}

bool StoreField::decode(const BoxValue &v, Kind, QList<qint64> *out)
{
    out->clear();
    // Same two forms for integers; make's load compares the length with size afterwards.
    if (v.type() == BoxValue::Type::IntList) {
        out->reserve(qsizetype(v.intList().size()));
        for (qint64 i : v.intList())
            out->append(i);
        return true;
    }
    if (v.type() != BoxValue::Type::List)
        return false;
    for (const auto &e : v.list()) {
        if (e.type() != BoxValue::Type::Int)
            return false;
        out->append(e.toInt());
    }
    return true;
}

BoxValue StoreField::encode(const QString &v)
{
    return BoxValue::fromText(JsonText::toStd(v));
}

BoxValue StoreField::encode(qint64 v)
{
    return BoxValue::fromInt(v);
}

BoxValue StoreField::encode(bool v)
{
    return BoxValue::fromBool(v);
}

BoxValue StoreField::encode(const Json &v)
{
    return BoxValue::fromJson(v);
}

BoxValue StoreField::encode(const QStringList &v)
{
    std::vector<std::string> texts;
    texts.reserve(size_t(v.size()));
    for (const auto &s : v)
        texts.push_back(JsonText::toStd(s));
    return BoxValue::fromTextList(std::move(texts));
}

BoxValue StoreField::encode(const QList<qint64> &v)
{
    return BoxValue::fromIntList(std::vector<qint64>(v.begin(), v.end()));
}

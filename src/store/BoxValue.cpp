/*
 * Converts between BoxValue and JSON in both directions. fromJson walks the JSON tree recursively
 * with a depth counter, mapping each JSON kind to one BoxValue type: arrays become List and
 * objects become Map with text keys. toJson goes the other way, turning typed lists into plain
 * arrays and dates and big integers into tagged objects. Typed values therefore lose their exact
 * type on the way out.
 */
#include "store/BoxValue.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "store/StoreError.h"

namespace {

// Deeper JSON than this is refused rather than risking the stack.
constexpr int maxJsonDepth = 512;

BoxValue fromJsonAt(const Json &json, int depth)
{
    // The root is depth 0 and each array or object level adds one, so an element reached at depth
    // 513 throws.
    if (depth > maxJsonDepth)
        throw StoreError(QStringLiteral("Cannot store a value nested more than %1 levels deep.").arg(maxJsonDepth));
    switch (json.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
        return BoxValue();
    case Json::value_t::boolean:
        return BoxValue::fromBool(json.get<bool>());
    case Json::value_t::number_integer:
        return BoxValue::fromInt(json.get<qint64>());
    case Json::value_t::number_unsigned: {
        const auto u = json.get<quint64>();
        // Beyond the signed range the value goes in as a real, which the integer type is anyway.
        if (u > quint64(std::numeric_limits<qint64>::max()))
            return BoxValue::fromReal(double(u));
        return BoxValue::fromInt(qint64(u));
    }
    case Json::value_t::number_float:
        return BoxValue::fromReal(json.get<double>());
    case Json::value_t::string:
        return BoxValue::fromText(json.get_ref<const std::string &>());
    case Json::value_t::binary: {
        const auto &bin = json.get_binary();
        return BoxValue::fromBytes(std::vector<quint8>(bin.begin(), bin.end()));
    }
    case Json::value_t::array: {
        BoxValue::List list;
        list.reserve(json.size());
        for (const auto &element : json)
            list.push_back(fromJsonAt(element, depth + 1));
        return BoxValue::fromList(std::move(list));
    }
    case Json::value_t::object: {
        BoxValue::Map map;
        map.reserve(json.size());
        for (auto it = json.begin(); it != json.end(); ++it)
            map.emplace_back(BoxValue::fromText(it.key()), fromJsonAt(it.value(), depth + 1));
        return BoxValue::fromMap(std::move(map));
    }
    }
    return BoxValue();
}

// Whole milliseconds read as integers; anything else stays a real.
Json millisecondsJson(double ms)
{
    // The bound stays under 2^53, where every whole double converts exactly: 1500.0 becomes 1500,
    // while 1500.5, NaN and infinities stay reals.
    if (std::isfinite(ms) && std::trunc(ms) == ms && std::fabs(ms) < 9.0e15)
        return qint64(ms);
    return ms;
}

} // namespace

BoxValue BoxValue::fromJson(const Json &json)
{
    return fromJsonAt(json, 0);
}

Json BoxValue::toJson() const
{
    switch (m_type) {
    case Type::Null:
        return nullptr;
    case Type::Int:
        return toInt();
    case Type::Real:
        return toReal();
    case Type::Bool:
        return toBool();
    case Type::Text:
        return text();
    case Type::Bytes:
    case Type::BoolList: {
        Json out = Json::array();
        for (quint8 b : bytes()) {
            // Bytes give numbers 0 to 255; BoolList gives true for any non-zero byte.
            if (m_type == Type::Bytes)
                out.push_back(int(b));
            else
                out.push_back(b != 0);
        }
        return out;
    }
    case Type::IntList:
        return Json(intList());
    case Type::RealList:
        return Json(realList());
    case Type::TextList:
        return Json(textList());
    case Type::List: {
        Json out = Json::array();
        for (const auto &element : list())
            out.push_back(element.toJson());
        return out;
    }
    case Type::Map: {
        // An empty map counts as all-text and becomes {}; a single non-text key anywhere turns the
        // whole map into an array of [key, value] pairs.
        bool textKeys = true;
        for (const auto &[k, v] : map())
            textKeys = textKeys && k.type() == Type::Text;
        if (textKeys) {
            Json out = Json::object();
            for (const auto &[k, v] : map())
                out[k.text()] = v.toJson();
            return out;
        }
        Json out = Json::array();
        for (const auto &[k, v] : map())
            out.push_back(Json::array({k.toJson(), v.toJson()}));
        return out;
    }
    case Type::Date:
        return Json{{"$date", millisecondsJson(toReal())}};
    case Type::DateUtc:
        return Json{{"$date", millisecondsJson(toReal())}, {"utc", m_utc}};
    case Type::BigInt:
        return Json{{"$bigint", text()}};
    }
    return nullptr;
}

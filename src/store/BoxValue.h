#pragma once
// A value as a box holds it: every type the file format knows, with typed lists kept apart from
// lists of any values so that a value is written back with the type it was read with.
#include <QMetaType>
#include <QtGlobal>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "common/Json.h"

class BoxValue
{
public:
    // The type byte of the file format.
    enum class Type : quint8 {
        Null = 0,
        Int = 1,
        Real = 2,
        Bool = 3,
        Text = 4,
        Bytes = 5,
        IntList = 6,
        RealList = 7,
        BoolList = 8,
        TextList = 9,
        List = 10,
        Map = 11,
        Date = 16,
        BigInt = 17,
        DateUtc = 18,
    };
    using List = std::vector<BoxValue>;
    using Map = std::vector<std::pair<BoxValue, BoxValue>>;

    BoxValue() = default;
    static BoxValue fromInt(qint64 v) { return BoxValue(Type::Int, v); }
    static BoxValue fromReal(double v) { return BoxValue(Type::Real, v); }
    static BoxValue fromBool(bool v) { return BoxValue(Type::Bool, v); }
    static BoxValue fromText(std::string v) { return BoxValue(Type::Text, std::move(v)); }
    static BoxValue fromBytes(std::vector<quint8> v) { return BoxValue(Type::Bytes, std::move(v)); }
    static BoxValue fromIntList(std::vector<qint64> v) { return BoxValue(Type::IntList, std::move(v)); }
    static BoxValue fromRealList(std::vector<double> v) { return BoxValue(Type::RealList, std::move(v)); }
    static BoxValue fromBoolList(std::vector<quint8> v) { return BoxValue(Type::BoolList, std::move(v)); }
    static BoxValue fromTextList(std::vector<std::string> v) { return BoxValue(Type::TextList, std::move(v)); }
    static BoxValue fromList(List v) { return BoxValue(Type::List, std::move(v)); }
    static BoxValue fromMap(Map v) { return BoxValue(Type::Map, std::move(v)); }
    static BoxValue fromDate(double ms) { return BoxValue(Type::Date, ms); }
    static BoxValue fromDateUtc(double ms, bool utc)
    {
        BoxValue v(Type::DateUtc, ms);
        v.m_utc = utc;
        return v;
    }
    static BoxValue fromBigInt(std::string digits) { return BoxValue(Type::BigInt, std::move(digits)); }

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }

    qint64 toInt() const { return std::get<qint64>(m_data); }
    double toReal() const { return std::get<double>(m_data); } // Real, Date, DateUtc
    bool toBool() const { return std::get<bool>(m_data); }
    bool isUtc() const { return m_utc; }
    const std::string &text() const { return std::get<std::string>(m_data); } // Text, BigInt
    const std::vector<quint8> &bytes() const { return std::get<std::vector<quint8>>(m_data); } // Bytes, BoolList
    const std::vector<qint64> &intList() const { return std::get<std::vector<qint64>>(m_data); }
    const std::vector<double> &realList() const { return std::get<std::vector<double>>(m_data); }
    const std::vector<std::string> &textList() const { return std::get<std::vector<std::string>>(m_data); }
    const List &list() const { return std::get<List>(m_data); }
    const Map &map() const { return std::get<Map>(m_data); }

    bool isAnyList() const { return m_type >= Type::Bytes && m_type <= Type::List; }

    // JSON as the stores hand it over: null, integers, reals, booleans, texts, arrays (type 10)
    // and objects (type 11 with text keys).
    static BoxValue fromJson(const Json &json);
    // The JSON view: lists become arrays, a map with only text keys an object (else an array of
    // [key, value] pairs), dates {"$date": ms[, "utc": b]}, big integers {"$bigint": "digits"}.
    Json toJson() const;

    friend bool operator==(const BoxValue &a, const BoxValue &b)
    {
        return a.m_type == b.m_type && a.m_utc == b.m_utc && a.m_data == b.m_data;
    }

private:
    template <typename T>
    BoxValue(Type type, T &&data) : m_type(type), m_data(std::forward<T>(data))
    {}

    Type m_type = Type::Null;
    bool m_utc = false;
    std::variant<std::monostate, qint64, double, bool, std::string, std::vector<quint8>,
                 std::vector<qint64>, std::vector<double>, std::vector<std::string>, List, Map>
        m_data;
};

Q_DECLARE_METATYPE(BoxValue)

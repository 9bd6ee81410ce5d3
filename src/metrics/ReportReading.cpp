/*
 * Reads the columns of one report row, a JSON object, as pointers, text, doubles, integers and day
 * numbers. Lookups give nullptr for a missing or null member, and each reader turns that into its
 * own empty result: no text, 0 or no day. fields() finds every engine column in one walk, while
 * valueOf() and the row-level readers look up one column at a time.
 */
#include "metrics/ReportReading.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "metrics/CalendarDay.h"
#include "metrics/NumberText.h"

const Json *ReportReading::valueOf(const Json &row, std::string_view column)
{
    // A row that is not an object (an array or a scalar) has no columns.
    if (!row.is_object())
        return nullptr;
    for (const auto &member : row.get_ref<const Json::object_t &>()) {
        // Scans members in their stored order and stops at the first key equal to column; a null
        // value reads as absent.
        if (member.first == column)
            return member.second.is_null() ? nullptr : &member.second;
    }
    return nullptr;
}

std::optional<std::string> ReportReading::textOf(const Json *value)
{
    if (!value || value->is_null())
        return std::nullopt;
    switch (value->type()) {
    case Json::value_t::string:
        return value->get_ref<const std::string &>();
    case Json::value_t::number_integer:
        return std::to_string(value->get<qint64>());
    case Json::value_t::number_unsigned:
        return std::to_string(value->get<quint64>());
    case Json::value_t::number_float:
        return NumberText::shortest(value->get<double>());
    case Json::value_t::boolean:
        return value->get<bool>() ? "true" : "false";
    default:
        // Arrays and objects read as their serialized JSON text.
        return value->dump();
    }
}

int ReportReading::measureOf(std::string_view column)
{
    for (int m = 0; m < MeasureCount; ++m)
        if (measureColumn(m) == column)
            return m;
    return -1;
}

ReportReading::Fields ReportReading::fields(const Json &row)
{
    Fields f;
    if (!row.is_object())
        return f;
    // One flag per column slot: measures use their Measure index, DATE takes MeasureCount and
    // AD_UNIT takes MeasureCount + 1. A flag is set even for a null value, so a later member with
    // the same name never replaces it.
    bool seen[MeasureCount + 2] = {};
    const auto take = [&](int slot, const Json *&target, const Json &value) {
        if (seen[slot])
            return;
        seen[slot] = true;
        target = value.is_null() ? nullptr : &value;
    };
    // The seven column names differ in length: one comparison per member settles it.
    for (const auto &member : row.get_ref<const Json::object_t &>()) {
        const std::string &key = member.first;
        const Json &value = member.second;
        // Each case label is a constant name length; two names of equal length would be duplicate
        // labels and fail to compile.
        switch (key.size()) {
        case date.size():
            if (key == date)
                take(MeasureCount, f.date, value);
            break;
        case adUnit.size():
            if (key == adUnit)
                take(MeasureCount + 1, f.adUnit, value);
            break;
        case earnings.size():
            if (key == earnings)
                take(Earnings, f.measures[Earnings], value);
            break;
        case clicks.size():
            if (key == clicks)
                take(Clicks, f.measures[Clicks], value);
            break;
        case impressions.size():
            if (key == impressions)
                take(Impressions, f.measures[Impressions], value);
            break;
        case matchedRequests.size():
            if (key == matchedRequests)
                take(MatchedRequests, f.measures[MatchedRequests], value);
            break;
        case showRate.size():
            if (key == showRate)
                take(ShowRate, f.measures[ShowRate], value);
            break;
        default:
            break;
        }
    }
    return f;
}

std::string_view ReportReading::textView(const Json *value, std::string &scratch)
{
    // A string is viewed in place with no copy. Anything else is written into scratch, empty when
    // missing or null, so the view lasts only while scratch keeps that text.
    if (value && value->is_string())
        return value->get_ref<const std::string &>();
    scratch = textOf(value).value_or(std::string());
    return scratch;
}

double ReportReading::numeric(const Json &row, std::string_view column)
{
    return numericOf(valueOf(row, column));
}

double ReportReading::numericOf(const Json *value)
{
    if (!value)
        return 0;
    // Numbers take the fast road: the shortest text of a double reads back as that double, and
    // an integer's text parses to the same nearest double as the conversion.
    switch (value->type()) {
    case Json::value_t::number_float:
        return value->get<double>();
    case Json::value_t::number_integer:
        return double(value->get<qint64>());
    case Json::value_t::number_unsigned:
        return double(value->get<quint64>());
    case Json::value_t::string:
        // Text parses as a decimal number; text that does not parse reads 0, and so do booleans,
        // arrays and objects.
        return NumberText::parseDecimal(value->get_ref<const std::string &>()).value_or(0);
    default:
        return 0;
    }
}

qint64 ReportReading::integer(const Json &row, std::string_view column)
{
    return integerOf(valueOf(row, column));
}

qint64 ReportReading::integerOf(const Json *value)
{
    if (!value)
        return 0;
    switch (value->type()) {
    case Json::value_t::number_integer:
        return value->get<qint64>();
    case Json::value_t::number_unsigned: {
        const quint64 u = value->get<quint64>();
        // An unsigned value above the qint64 maximum reads 0 instead of wrapping to a negative
        // number.
        return u > quint64(std::numeric_limits<qint64>::max()) ? 0 : qint64(u);
    }
    case Json::value_t::string:
        return NumberText::parseInteger(value->get_ref<const std::string &>()).value_or(0);
    default:
        // A real's text always has a fraction or an exponent.
        return 0;
    }
}

std::optional<int> ReportReading::day(const Json &row)
{
    return dayOf(valueOf(row, date));
}

std::optional<int> ReportReading::dayOf(const Json *value)
{
    if (!value)
        return std::nullopt;
    if (value->is_string())
        return CalendarDay::fromText(value->get_ref<const std::string &>());
    // An integer DATE is read through its decimal text, the same text a string DATE would carry;
    // reals and other types give no day.
    if (value->is_number_integer())
        return CalendarDay::fromText(*textOf(value));
    return std::nullopt;
}

std::string_view ReportReading::dateText(const Json &row, std::string &scratch, bool &present)
{
    const Json *value = valueOf(row, date);
    present = value != nullptr;
    if (!value)
        return {};
    if (value->is_string())
        return value->get_ref<const std::string &>();
    // value is non-null here, so textOf always has a text to dereference.
    scratch = *textOf(value);
    return scratch;
}

bool ReportReading::dateEquals(const Json &row, std::string_view text)
{
    std::string scratch;
    bool present = false;
    const std::string_view own = dateText(row, scratch, present);
    // A row without DATE returns false even for an empty text, because present is checked first.
    return present && own == text;
}

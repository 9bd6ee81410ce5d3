#pragma once
// How the engine reads a report row. A value may arrive as a JSON number or text; every reading
// works on its text form (the integer 12 reads as "12", the real 3.0 as "3.0").
#include <QtGlobal>
#include <optional>
#include <string>
#include <string_view>

#include "common/Json.h"

class ReportReading
{
public:
    static constexpr std::string_view date = "DATE";
    static constexpr std::string_view adUnit = "AD_UNIT";
    static constexpr std::string_view earnings = "ESTIMATED_EARNINGS";
    static constexpr std::string_view clicks = "CLICKS";
    static constexpr std::string_view impressions = "IMPRESSIONS";
    static constexpr std::string_view matchedRequests = "MATCHED_REQUESTS";
    static constexpr std::string_view showRate = "SHOW_RATE";

    // The five measured columns, in the order the engine keeps its per-column totals.
    enum Measure { Earnings, Clicks, Impressions, MatchedRequests, ShowRate, MeasureCount };
    static constexpr std::string_view measureColumn(int measure)
    {
        constexpr std::string_view columns[] = {earnings, clicks, impressions, matchedRequests, showRate};
        return columns[measure];
    }
    // The measure of a column name; -1 for any other column.
    static int measureOf(std::string_view column);

    // The columns the engine reads, found in one walk over the row (first occurrence wins).
    struct Fields
    {
        const Json *date = nullptr;
        const Json *adUnit = nullptr;
        const Json *measures[MeasureCount] = {};
    };
    static Fields fields(const Json &row);
    static double numericOf(const Json *value);
    static qint64 integerOf(const Json *value);
    static std::optional<int> dayOf(const Json *dateValue);
    static std::string_view textView(const Json *value, std::string &scratch);

    // The value of a column, or nullptr when the row has none (a null value counts as none).
    static const Json *valueOf(const Json &row, std::string_view column);
    // The text form of a value; nothing for a missing or null value.
    static std::optional<std::string> textOf(const Json *value);

    // Unreadable values read 0.
    static double numeric(const Json &row, std::string_view column);
    static qint64 integer(const Json &row, std::string_view column);
    // The day of the row's DATE, if it reads as a date.
    static std::optional<int> day(const Json &row);
    // The DATE text for comparisons; `present` is false for a row without one.
    static std::string_view dateText(const Json &row, std::string &scratch, bool &present);
    // Same text as the row's DATE (a row without one equals nothing).
    static bool dateEquals(const Json &row, std::string_view text);
};

#pragma once
// Calendar days as consecutive whole numbers (proleptic Gregorian). Day arithmetic is plain
// integer arithmetic, so a daylight-saving change can never shift a day.
#include <optional>
#include <string>
#include <string_view>

class CalendarDay
{
public:
    // "yyyyMMdd": exactly eight digits naming a real date; anything else is no day.
    static std::optional<int> fromText(std::string_view text);
    // Empty for a day outside the years 0000 to 9999.
    static std::string toText(int day);

    static int fromCivil(int year, int month, int dayOfMonth);
    static void toCivil(int day, int &year, int &month, int &dayOfMonth);
    static int daysInMonth(int year, int month);
};

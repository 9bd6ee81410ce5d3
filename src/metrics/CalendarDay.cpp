/*
 * Converts between calendar dates, consecutive day numbers and eight-digit "yyyyMMdd" texts.
 * fromText checks the digits and the date with daysInMonth before calling fromCivil; toText runs
 * the inverse, toCivil, and writes the fields back zero-padded, so texts round-trip for years 0000
 * to 9999.
 */
#include "metrics/CalendarDay.h"

namespace {

bool isLeap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

} // namespace

// Days-from-civil after H. Hinnant's public-domain algorithms; day 0 is 1970-01-01.
int CalendarDay::fromCivil(int year, int month, int dayOfMonth)
{
    // Years are counted from March, so January and February belong to the year before and a leap
    // day ends its year; fromCivil(1970, 1, 1) traces to year 1969, doy 306, doe 135080, and 4 *
    // 146097 + 135080 - 719468 = 0.
    year -= month <= 2;
    // Integer division truncates toward zero, so a negative year first subtracts 399 to round its
    // era down.
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yoe = year - era * 400;
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + dayOfMonth - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CalendarDay::toCivil(int day, int &year, int &month, int &dayOfMonth)
{
    day += 719468;
    const int era = (day >= 0 ? day : day - 146096) / 146097;
    const int doe = day - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    dayOfMonth = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = yoe + era * 400 + (month <= 2);
}

int CalendarDay::daysInMonth(int year, int month)
{
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : lengths[month - 1];
}

std::optional<int> CalendarDay::fromText(std::string_view text)
{
    if (text.size() != 8)
        return std::nullopt;
    int value[8];
    for (int i = 0; i < 8; ++i) {
        if (text[size_t(i)] < '0' || text[size_t(i)] > '9')
            return std::nullopt;
        value[i] = text[size_t(i)] - '0';
    }
    const int year = value[0] * 1000 + value[1] * 100 + value[2] * 10 + value[3];
    const int month = value[4] * 10 + value[5];
    const int dayOfMonth = value[6] * 10 + value[7];
    // The month checks come first so daysInMonth never indexes outside its table; "20230229" is
    // rejected, "20240229" accepted.
    if (month < 1 || month > 12 || dayOfMonth < 1 || dayOfMonth > daysInMonth(year, month))
        return std::nullopt;
    return fromCivil(year, month, dayOfMonth);
}

std::string CalendarDay::toText(int day)
{
    int year, month, dayOfMonth;
    toCivil(day, year, month, dayOfMonth);
    // Such a day has no eight-digit text.
    if (year < 0 || year > 9999)
        return {};
    std::string text(8, '0');
    const int y = year;
    text[0] = char('0' + y / 1000);
    text[1] = char('0' + y / 100 % 10);
    text[2] = char('0' + y / 10 % 10);
    text[3] = char('0' + y % 10);
    text[4] = char('0' + month / 10);
    text[5] = char('0' + month % 10);
    text[6] = char('0' + dayOfMonth / 10);
    text[7] = char('0' + dayOfMonth % 10);
    return text;
}

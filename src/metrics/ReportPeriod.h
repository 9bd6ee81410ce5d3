#pragma once
// Periods of the report as day ranges (CalendarDay numbers), each compared with the range of the
// same length just before it. "Today" is the report's day boundary as the dashboard reads it:
// the local date of the program's clock.
//
//   struct DayRange { int first; int last; int length() const; DayRange previous() const;
//                     bool contains(int day) const; static DayRange between(int a, int b); };
//   enum class PeriodChoice { Today, Yesterday, Last7Days, Last28Days, ThisMonth, LastMonth, Custom };
//   DayRange rangeOf(PeriodChoice, int today);        // Custom gives the last 28 days
//   QString periodChoiceName(PeriodChoice);           // "Last 7 days", ...
//   QList<PeriodChoice> periodChoices();              // in menu order
//   DayRange freeRange(int from, int to, int today);  // ordered, not past today, <= maxRangeDays
//   int reportToday();                                // today's day number
//   std::optional<int> dayFromText(QStringView);      // "20261216" or "2026-12-16"
//   QString isoDayText(int day);                      // "2026-12-16"
//   QString rangeText(DayRange);                      // "2026-11-19 – 2026-12-16" or one day
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

struct DayRange
{
    int first = 0;
    int last = 0;

    int length() const { return last - first + 1; }
    // The range of the same length that ends the day before this one begins.
    DayRange previous() const { return {first - length(), first - 1}; }
    bool contains(int day) const { return day >= first && day <= last; }
    // The range between two days in either order.
    static DayRange between(int a, int b) { return a <= b ? DayRange{a, b} : DayRange{b, a}; }

    friend bool operator==(const DayRange &, const DayRange &) = default;
};

enum class PeriodChoice { Today, Yesterday, Last7Days, Last28Days, ThisMonth, LastMonth, Custom };

// A free range is at most this long (ten years): enough for any report, and a day-by-day table
// of it stays small.
inline constexpr int maxRangeDays = 3653;

// This month runs from its first day to today; last month is the whole month before.
DayRange rangeOf(PeriodChoice choice, int today);
QString periodChoiceName(PeriodChoice choice);
QList<PeriodChoice> periodChoices();
DayRange freeRange(int from, int to, int today);

int reportToday();
std::optional<int> dayFromText(QStringView text);
QString isoDayText(int day);
QString rangeText(DayRange range);

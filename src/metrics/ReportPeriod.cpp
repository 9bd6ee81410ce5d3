/*
 * Turns the dashboard's period choices into day-number ranges and menu names. It clamps a free
 * range to today and to maxRangeDays, and converts day numbers to and from text through
 * CalendarDay.
 */
#include "metrics/ReportPeriod.h"

#include <QDateTime>
#include <algorithm>

#include "common/Clock.h"
#include "metrics/CalendarDay.h"

DayRange rangeOf(PeriodChoice choice, int today)
{
    int year, month, dayOfMonth;
    // Splits today into its civil year and month, which only the two month cases use.
    CalendarDay::toCivil(today, year, month, dayOfMonth);
    switch (choice) {
    case PeriodChoice::Today:
        return {today, today};
    case PeriodChoice::Yesterday:
        return {today - 1, today - 1};
    case PeriodChoice::Last7Days:
        return {today - 6, today};
    case PeriodChoice::ThisMonth:
        return {CalendarDay::fromCivil(year, month, 1), today};
    case PeriodChoice::LastMonth: {
        // January wraps to December of the year before. The range ends the day before this month's
        // first day, so it covers the whole previous month whatever its length.
        const int first = CalendarDay::fromCivil(month == 1 ? year - 1 : year, month == 1 ? 12 : month - 1, 1);
        return {first, CalendarDay::fromCivil(year, month, 1) - 1};
    }
    case PeriodChoice::Last28Days:
    case PeriodChoice::Custom:
        break;
    }
    // Last28Days and Custom both land here: today-27..today is 28 days.
    return {today - 27, today};
}

QString periodChoiceName(PeriodChoice choice)
{
    switch (choice) {
    case PeriodChoice::Today:
        return QStringLiteral("Today");
    case PeriodChoice::Yesterday:
        return QStringLiteral("Yesterday");
    case PeriodChoice::Last7Days:
        return QStringLiteral("Last 7 days");
    case PeriodChoice::Last28Days:
        return QStringLiteral("Last 28 days");
    case PeriodChoice::ThisMonth:
        return QStringLiteral("This month");
    case PeriodChoice::LastMonth:
        return QStringLiteral("Last month");
    case PeriodChoice::Custom:
        break;
    }
    return QStringLiteral("Custom range");
}

QList<PeriodChoice> periodChoices()
{
    return {PeriodChoice::Today,     PeriodChoice::Yesterday, PeriodChoice::Last7Days, PeriodChoice::Last28Days,
            PeriodChoice::ThisMonth, PeriodChoice::LastMonth, PeriodChoice::Custom};
}

DayRange freeRange(int from, int to, int today)
{
    DayRange r = DayRange::between(from, to);
    // The report has no days after today; a range wholly after it shrinks to today.
    r.last = std::min(r.last, today);
    // Keeps first no later than last after the cut at today, so from 20, to 30, today 8 gives
    // {8,8}. Then first moves up so that length() is at most maxRangeDays while last stays.
    r.first = std::min(r.first, r.last);
    r.first = std::max(r.first, r.last - maxRangeDays + 1);
    return r;
}

int reportToday()
{
    // The dashboard's reference date, without its console line.
    const QDate date = Clock::current().now().toLocalTime().date();
    return CalendarDay::fromCivil(date.year(), date.month(), date.day());
}

std::optional<int> dayFromText(QStringView text)
{
    QString digits = text.toString();
    if (digits.size() == 10 && digits[4] == QLatin1Char('-') && digits[7] == QLatin1Char('-')) {
        // The dash at 7 is removed first so the dash at 4 keeps its index; any other text passes
        // to CalendarDay::fromText unchanged.
        digits.remove(7, 1);
        digits.remove(4, 1);
    }
    return CalendarDay::fromText(digits.toStdString());
}

QString isoDayText(int day)
{
    const std::string text = CalendarDay::toText(day);
    if (text.empty())
        return {};
    // Inserts a dash after the first four and the next two characters of toText's text; a day that
    // toText leaves empty gives an empty string.
    return QString::fromLatin1(text.substr(0, 4) + '-' + text.substr(4, 2) + '-' + text.substr(6, 2));
}

QString rangeText(DayRange range)
{
    if (range.first == range.last)
        return isoDayText(range.first);
    return isoDayText(range.first) + QStringLiteral(" \u2013 ") + isoDayText(range.last);
}

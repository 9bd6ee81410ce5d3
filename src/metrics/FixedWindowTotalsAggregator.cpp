/*
 * Sums the report rows into six windows around a reference date: today, yesterday, the last 7 and
 * 30 days counted back from it, its calendar month and the month before. Month bounds come first;
 * then each row in the covering span is read once and added to every window holding it, and each
 * window is reduced per measure into the flat result.
 */
#include "metrics/FixedWindowTotalsAggregator.h"

#include <algorithm>

#include "common/JsonText.h"
#include "metrics/CalendarDay.h"
#include "metrics/ReportReading.h"
#include "metrics/WindowTotals.h"

namespace {

// Index order matters: todayOnly below relies on Today being first.
enum Window { Today, Yesterday, Last7Days, Last30Days, ThisMonth, LastMonth, WindowCount };

} // namespace

FixedWindowTotals FixedWindowTotalsAggregator::getMetrics(const QString &referenceDate) const
{
    const std::string referenceText = JsonText::toStd(referenceDate);
    const auto reference = CalendarDay::fromText(referenceText);

    // Month windows as day ranges.
    int thisMonthFirst = 0, thisMonthLast = -1, lastMonthFirst = 0, lastMonthLast = -1;
    // Without a readable date the month ranges keep first 0 and last -1, which hold no day.
    if (reference) {
        int year, month, dayOfMonth;
        CalendarDay::toCivil(*reference, year, month, dayOfMonth);
        thisMonthFirst = CalendarDay::fromCivil(year, month, 1);
        // Reference 2024-03-15: this month is March 1 to 31, and last month runs from February 1
        // to the day before March 1, February 29.
        thisMonthLast = thisMonthFirst + CalendarDay::daysInMonth(year, month) - 1;
        lastMonthLast = thisMonthFirst - 1;
        // January steps back to December of the previous year.
        const int lastYear = month == 1 ? year - 1 : year;
        const int lastMonth = month == 1 ? 12 : month - 1;
        lastMonthFirst = CalendarDay::fromCivil(lastYear, lastMonth, 1);
    }

    const ReportColumns &c = *m_columns;
    WindowTotals windows[WindowCount];
    const auto add = [&](size_t i, const bool (&in)[WindowCount]) {
        // Each measure of the row is read once, then added to every window that holds the row.
        double values[ReportReading::MeasureCount];
        for (int m = 0; m < ReportReading::MeasureCount; ++m)
            values[m] = c.value(m, i);
        for (int w = 0; w < WindowCount; ++w)
            if (in[w])
                windows[w].add(values);
    };
    if (reference) {
        // Every window lies within the span of the last 30 days and the two months.
        const int first = std::min(*reference - 29, lastMonthFirst);
        // For 2024-03-15, reference - 29 is February 15 and last month begins February 1, so the
        // span is February 1 to March 31.
        const int last = std::max(*reference, thisMonthLast);
        c.forEachRowIn(first, last, [&](size_t i) {
            const int day = c.day(i);
            // d counts days back from the reference; days after it give a negative d and join only
            // the month windows.
            const int d = *reference - day;
            bool in[WindowCount] = {};
            in[Today] = d == 0;
            in[Yesterday] = d == 1;
            // Seven days including today: d from 0 to 6.
            in[Last7Days] = d >= 0 && d <= 6;
            in[Last30Days] = d >= 0 && d <= 29;
            in[ThisMonth] = day >= thisMonthFirst && day <= thisMonthLast;
            in[LastMonth] = day >= lastMonthFirst && day <= lastMonthLast;
            add(i, in);
        });
    } else {
        // With an unreadable reference date, "today" can only be a row with the same odd text.
        const bool todayOnly[WindowCount] = {true};
        // Only the first element of todayOnly is true, which is Today; every other window takes no
        // rows.
        for (size_t i : c.rowsDated(referenceText))
            add(i, todayOnly);
    }

    using R = ReportReading;
    FixedWindowTotals t;
    t.todayClicks = windows[Today].reduced(R::Clicks);
    t.yesterdayClicks = windows[Yesterday].reduced(R::Clicks);
    t.last7DaysClicks = windows[Last7Days].reduced(R::Clicks);
    t.last30DaysClicks = windows[Last30Days].reduced(R::Clicks);
    t.todayEarnings = windows[Today].reduced(R::Earnings);
    t.yesterdayEarnings = windows[Yesterday].reduced(R::Earnings);
    t.last7DaysEarnings = windows[Last7Days].reduced(R::Earnings);
    t.last30DaysEarnings = windows[Last30Days].reduced(R::Earnings);
    t.thisMonthEarnings = windows[ThisMonth].reduced(R::Earnings);
    t.lastMonthEarnings = windows[LastMonth].reduced(R::Earnings);
    t.todayImpressions = windows[Today].reduced(R::Impressions);
    t.yesterdayImpressions = windows[Yesterday].reduced(R::Impressions);
    t.last7DaysImpressions = windows[Last7Days].reduced(R::Impressions);
    t.last30DaysImpressions = windows[Last30Days].reduced(R::Impressions);
    t.todayMatchedRequests = windows[Today].reduced(R::MatchedRequests);
    t.yesterdayMatchedRequests = windows[Yesterday].reduced(R::MatchedRequests);
    t.last7DaysMatchedRequests = windows[Last7Days].reduced(R::MatchedRequests);
    t.last30DaysMatchedRequests = windows[Last30Days].reduced(R::MatchedRequests);
    t.todayShowRate = windows[Today].reduced(R::ShowRate);
    t.yesterdayShowRate = windows[Yesterday].reduced(R::ShowRate);
    t.last7DaysShowRate = windows[Last7Days].reduced(R::ShowRate);
    t.last30DaysShowRate = windows[Last30Days].reduced(R::ShowRate);
    return t;
}

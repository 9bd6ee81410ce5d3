/*
 * Computes every result the engine produces by reading the JSON rows directly, one value at a time
 * through its text form. Each reading parses the value's text afresh, and each window filters the
 * row list again. Sums run over row pointers kept in received order, so floating-point additions
 * happen in the order the rows arrived. The single-day lists and the latest-rows comparisons sort
 * a pointer list newest first by DATE text each time they are asked. ChartAggregator keeps the
 * received order and a sorted copy side by side, so sorting for one figure never reorders a
 * window's sum.
 */
#include "ReferenceMetrics.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "common/JsonText.h"
#include "metrics/CalendarDay.h"
#include "metrics/PeriodChangesAggregator.h"
#include "metrics/DayValuesAggregator.h"
#include "metrics/NumberText.h"
#include "metrics/ReportReading.h"

namespace Reference {

namespace {

// Index order here sets the slot order of adMetrics and low: earnings, impressions, clicks,
// matched requests, show rate.
const std::string_view measures[] = {ReportReading::earnings, ReportReading::impressions, ReportReading::clicks,
                                     ReportReading::matchedRequests, ReportReading::showRate};

// Every reading goes through the value's text form (a text value is its own text form, read
// in place).
struct Text
{
    // For a value that is not text, textView may write its text form into scratch and point view
    // there. The view is valid only while this object lives.
    Text(const Json &row, std::string_view column)
    {
        const Json *value = ReportReading::valueOf(row, column);
        present = value != nullptr;
        if (present)
            view = ReportReading::textView(value, scratch);
    }
    // Copying is deleted because a copied view could still point into the original's scratch and
    // dangle once the original is gone.
    Text(const Text &) = delete;
    Text &operator=(const Text &) = delete;

    bool present = false;
    std::string_view view;
    std::string scratch;
};

// An absent column never matches, not even an empty text. A number whose text form equals the text
// does match.
bool textEquals(const Json &row, std::string_view column, std::string_view text)
{
    const Text t(row, column);
    return t.present && t.view == text;
}

// An absent column and text that parseDecimal rejects both count as 0, so malformed cells such as
// "abc" add nothing.
double numeric(const Json &row, std::string_view column)
{
    const Text t(row, column);
    return t.present ? NumberText::parseDecimal(t.view).value_or(0) : 0;
}

// A row whose DATE is absent or rejected by fromText has no day, so it falls outside every day
// window.
std::optional<int> dateOf(const Json &row)
{
    const Text t(row, ReportReading::date);
    return t.present ? CalendarDay::fromText(t.view) : std::nullopt;
}

// Adds in row-list order. The order matters because a different summation order could change the
// last bits of the result.
double sum(const Rows &rows, std::string_view column)
{
    double s = 0;
    for (const Json *row : rows)
        s += numeric(*row, column);
    return s;
}

double mean(const Rows &rows, std::string_view column)
{
    // An empty list gives 0 rather than dividing by zero.
    return rows.empty() ? 0.0 : sum(rows, column) / double(rows.size());
}

double reduce(const Rows &rows, std::string_view column)
{
    // Show rate is averaged over the rows and every other measure is summed. For example, rates
    // 0.2 and 0.4 give 0.3, while clicks 2 and 4 give 6.
    return column == ReportReading::showRate ? mean(rows, column) : sum(rows, column);
}

// Input that is not an array gives an empty list. The pointers refer into rows, so rows must
// outlive every list built from them.
Rows allRows(const Json &rows)
{
    Rows list;
    if (rows.is_array())
        for (const Json &row : rows)
            list.push_back(&row);
    return list;
}

// Keeps the received order of the rows that pass.
template<typename Keep>
Rows filter(const Json &rows, Keep keep)
{
    Rows list;
    for (const Json *row : allRows(rows))
        if (keep(*row))
            list.push_back(row);
    return list;
}

std::optional<int> referenceDay(const QString &referenceDate)
{
    return CalendarDay::fromText(JsonText::toStd(referenceDate));
}

// Newest DATE first; a row without DATE sorts as the empty text.
void sortNewestFirst(Rows &rows)
{
    // Each key is read once per sort rather than once per comparison.
    std::vector<std::pair<std::string, const Json *>> keyed;
    // Each key is copied into a std::string because the Text it comes from is a temporary, and its
    // view may point into that temporary's scratch.
    keyed.reserve(rows.size());
    for (const Json *row : rows)
        keyed.emplace_back(std::string(Text(*row, ReportReading::date).view), row);
    // Compares the date texts as text, descending: "20261215" comes before "20261214", and the
    // empty text goes last. Because the sort is stable, rows with equal dates keep their order
    // from the previous arrangement.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = keyed[i].second;
}

} // namespace

FourWeekSeries adMetrics(const Json &rows, const QString &referenceDate)
{
    // Groups the rows by day once, so each of the 56 slots below is a single lookup. The rows keep
    // their received order within each day.
    std::map<int, Rows> byDay;
    for (const Json *row : allRows(rows))
        if (const auto day = dateOf(*row))
            byDay[*day].push_back(row);
    const auto r = referenceDay(referenceDate);
    const auto chart = [&](int offset, std::string_view column) {
        std::vector<double> slots;
        // Slot i is the day r - offset - i. With offset 0 this covers r - 27 to r, and with offset
        // 28 it covers r - 55 to r - 28. An unreadable reference date leaves every slot at 0.
        for (int i = 0; i < 28; ++i) {
            Rows dayRows;
            if (r) {
                const auto it = byDay.find(*r - offset - i);
                if (it != byDay.end())
                    dayRows = it->second;
            }
            slots.push_back(reduce(dayRows, column));
        }
        // Reversing puts the oldest day first.
        std::reverse(slots.begin(), slots.end());
        return slots;
    };
    return {chart(0, measures[0]),  chart(0, measures[1]),  chart(0, measures[2]),  chart(0, measures[3]),
            chart(0, measures[4]),  chart(28, measures[0]), chart(28, measures[1]), chart(28, measures[2]),
            chart(28, measures[3]), chart(28, measures[4])};
}

WeekSeries low(const Json &rows, const QString &referenceDate)
{
    const auto r = referenceDay(referenceDate);
    const auto chart = [&](int offset, std::string_view column) {
        std::vector<double> slots;
        // Each slot runs a full filter over all rows. Offset 7 gives the week before, r - 13 to r
        // - 7, and the reversal again puts the oldest day first.
        for (int i = 0; i < 7; ++i) {
            const Rows dayRows = filter(rows, [&](const Json &row) {
                const auto day = dateOf(row);
                return r && day && *day == *r - (i + offset);
            });
            slots.push_back(reduce(dayRows, column));
        }
        std::reverse(slots.begin(), slots.end());
        return slots;
    };
    // Positional braces: the values go into WeekSeries in the order of its members, current week
    // first.
    return {chart(0, measures[0]), chart(0, measures[1]), chart(0, measures[2]), chart(0, measures[3]),
            chart(0, measures[4]), chart(7, measures[0]), chart(7, measures[1]), chart(7, measures[2]),
            chart(7, measures[3]), chart(7, measures[4])};
}

FixedWindowTotals top(const Json &rows, const QString &referenceDate)
{
    const std::string referenceText = JsonText::toStd(referenceDate);
    const auto r = referenceDay(referenceDate);
    // Both bounds are days back from r and inclusive. within(0, 6) covers r - 6 to r, which is
    // seven days, and within(1, 1) covers r - 1 alone.
    const auto within = [&](int newest, int oldest) {
        return filter(rows, [&](const Json &row) {
            const auto day = dateOf(row);
            return r && day && *day <= *r - newest && *day >= *r - oldest;
        });
    };
    const auto inMonth = [&](int monthsBack) {
        return filter(rows, [&](const Json &row) {
            const auto day = dateOf(row);
            if (!r || !day)
                return false;
            int ry, rm, rd, y, m, d;
            CalendarDay::toCivil(*r, ry, rm, rd);
            CalendarDay::toCivil(*day, y, m, d);
            // Only 0 and 1 are handled. For 1, January steps back to December of the previous
            // year, so a reference in 2027-01 matches days in 2026-12.
            if (monthsBack == 1) {
                rm -= 1;
                if (rm == 0) {
                    rm = 12;
                    ry -= 1;
                }
            }
            return y == ry && m == rm;
        });
    };
    // Today is matched by DATE text equal to the reference text, not by day. A numeric DATE with
    // the same text form therefore also counts.
    const Rows today = filter(rows, [&](const Json &row) { return textEquals(row, ReportReading::date, referenceText); });
    const Rows yesterday = within(1, 1);
    const Rows last7 = within(0, 6);
    const Rows last30 = within(0, 29);
    const Rows thisMonth = inMonth(0);
    const Rows lastMonth = inMonth(1);
    using R = ReportReading;
    return {sum(today, R::clicks),          sum(yesterday, R::clicks),          sum(last7, R::clicks),
            sum(last30, R::clicks),         sum(today, R::earnings),            sum(yesterday, R::earnings),
            sum(last7, R::earnings),        sum(last30, R::earnings),           sum(thisMonth, R::earnings),
            sum(lastMonth, R::earnings),    sum(today, R::impressions),         sum(yesterday, R::impressions),
            sum(last7, R::impressions),     sum(last30, R::impressions),        sum(today, R::matchedRequests),
            sum(yesterday, R::matchedRequests), sum(last7, R::matchedRequests), sum(last30, R::matchedRequests),
            mean(today, R::showRate),       mean(yesterday, R::showRate),       mean(last7, R::showRate),
            mean(last30, R::showRate)};
}

DayValues middle(const Json &rows, const QString &referenceDate)
{
    Rows sorted = allRows(rows);
    const auto compareDatesChart = [&](std::string_view column, const QString &day) {
        // Sorts the same list on every call. After the first call the list is already newest
        // first, and because the sort is stable it stays unchanged.
        sortNewestFirst(sorted);
        if (sorted.empty())
            return std::vector<double>{0.0};
        const std::string dayText = JsonText::toStd(day);
        // A column that measureOf does not know still yields one entry per matching row, each 0.
        const bool known = ReportReading::measureOf(column) >= 0;
        std::vector<double> taken;
        for (const Json *row : sorted)
            if (!dayText.empty() && textEquals(*row, ReportReading::date, dayText))
                taken.push_back(known ? numeric(*row, column) : 0.0);
        if (taken.empty())
            return std::vector<double>{0.0};
        // Because the sort is stable, rows from one day keep their received order. Reversing
        // therefore leaves them in the opposite of that order.
        std::reverse(taken.begin(), taken.end());
        return taken;
    };
    using R = ReportReading;
    const QString yesterday = getTheDay(referenceDate, 1);
    const QString lastWeek = getTheDay(referenceDate, 7);
    DayValues m;
    m.todayEarnings = compareDatesChart(R::earnings, referenceDate);
    m.todayClicks = compareDatesChart(R::clicks, referenceDate);
    m.todayImpressions = compareDatesChart(R::impressions, referenceDate);
    m.todayMatchedRequests = compareDatesChart(R::matchedRequests, referenceDate);
    m.todayShowRate = compareDatesChart(R::showRate, referenceDate);
    m.yesterdayEarnings = compareDatesChart(R::earnings, yesterday);
    m.yesterdayClicks = compareDatesChart(R::clicks, yesterday);
    m.yesterdayImpressions = compareDatesChart(R::impressions, yesterday);
    m.yesterdayMatchedRequests = compareDatesChart(R::matchedRequests, yesterday);
    m.yesterdayShowRate = compareDatesChart(R::showRate, yesterday);
    m.lastWeekEarnings = compareDatesChart(R::earnings, lastWeek);
    m.lastWeekClicks = compareDatesChart(R::clicks, lastWeek);
    m.lastWeekImpressions = compareDatesChart(R::impressions, lastWeek);
    m.lastWeekMatchedRequests = compareDatesChart(R::matchedRequests, lastWeek);
    m.lastWeekShowRate = compareDatesChart(R::showRate, lastWeek);
    return m;
}

// m_rows stays in received order for the window sums. m_sorted starts as a copy and is the only
// list ever sorted.
ChartAggregator::ChartAggregator(const Json &rows) : m_rows(allRows(rows)), m_sorted(m_rows) {}

Change ChartAggregator::compareDates(std::string_view column)
{
    sortNewestFirst(m_sorted);
    // With fewer than two rows there is no pair to compare, so the result is "...".
    if (m_sorted.size() < 2)
        return {QStringLiteral("...")};
    // Reads the two newest rows as integers, not decimals. An absent value or text that
    // parseInteger rejects counts as 0.
    const auto integer = [&](const Json &row) -> qint64 {
        const Text text(row, column);
        return text.present ? NumberText::parseInteger(text.view).value_or(0) : 0;
    };
    const qint64 a = integer(*m_sorted[0]);
    const qint64 b = integer(*m_sorted[1]);
    // The integers are wrapped back into Json because compareMetric takes Json values.
    Json first(a), second(b);
    return PeriodChangesAggregator::compareMetric(column, &first, &second);
}

PeriodChanges ChartAggregator::getMetrics(const QString &referenceDate, const std::optional<QString> &adUnit)
{
    const auto r = referenceDay(referenceDate);
    const std::optional<std::string> unit = adUnit ? std::optional(JsonText::toStd(*adUnit)) : std::nullopt;
    const auto window = [&](int newest, int oldest) {
        Rows list;
        for (const Json *row : m_rows) {
            const auto day = dateOf(*row);
            // A row without a readable day is skipped, and so is every row when the reference date
            // is unreadable. Both bounds are inclusive.
            if (!r || !day || *day > *r - newest || *day < *r - oldest)
                continue;
            // The unit filter compares the AD_UNIT text exactly. Without an ad unit, every row in
            // the window is kept.
            if (unit && !textEquals(*row, ReportReading::adUnit, *unit))
                continue;
            list.push_back(row);
        }
        return list;
    };
    // The windows are r - 6 to r against r - 13 to r - 7, r - 27 to r against r - 55 to r - 28,
    // and yesterday against the same weekday a week earlier (r - 1 against r - 7).
    const Rows current7 = window(0, 6), previous7 = window(7, 13), current28 = window(0, 27),
               previous28 = window(28, 55), yesterday = window(1, 1), lastWeek = window(7, 7);
    using R = ReportReading;
    const auto change = [](const Rows &c, const Rows &p, std::string_view column) {
        return PeriodChangesAggregator::changeOf(reduce(c, column), reduce(p, column));
    };
    PeriodChanges m;
    m.last7DaysEarnings = change(current7, previous7, R::earnings);
    m.last7DaysClicks = change(current7, previous7, R::clicks);
    m.last7DaysImpressions = change(current7, previous7, R::impressions);
    m.last7DaysMatchedRequests = change(current7, previous7, R::matchedRequests);
    m.last7DaysShowRate = change(current7, previous7, R::showRate);
    m.last28DaysEarnings = change(current28, previous28, R::earnings);
    m.last28DaysClicks = change(current28, previous28, R::clicks);
    m.last28DaysImpressions = change(current28, previous28, R::impressions);
    m.last28DaysMatchedRequests = change(current28, previous28, R::matchedRequests);
    m.last28DaysShowRate = change(current28, previous28, R::showRate);
    m.yesterdayEarnings = change(yesterday, lastWeek, R::earnings);
    m.yesterdayClicks = change(yesterday, lastWeek, R::clicks);
    m.yesterdayImpressions = change(yesterday, lastWeek, R::impressions);
    m.yesterdayMatchedRequests = change(yesterday, lastWeek, R::matchedRequests);
    m.yesterdayShowRate = change(yesterday, lastWeek, R::showRate);
    // The today figures come from the two newest rows of the whole list, whatever the ad unit or
    // the reference date, so they are the same on every call.
    m.todayEarnings = compareDates(R::earnings);
    m.todayClicks = compareDates(R::clicks);
    m.todayImpressions = compareDates(R::impressions);
    m.todayMatchedRequests = compareDates(R::matchedRequests);
    m.todayShowRate = compareDates(R::showRate);
    return m;
}

} // namespace Reference

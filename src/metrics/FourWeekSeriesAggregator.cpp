/*
 * Builds the ten 28-day series of FourWeekSeries, oldest day first, from report rows around a
 * reference date. getMetrics reads the date as a day number and gives ten all-zero series when it
 * cannot. When decoded columns are present, one walk over the rows of the 56 days ending at the
 * reference fills per-day WindowTotals, which are then reduced per measure. Without them, each day
 * is looked up in rowsByDay and the day's rows go to one static reducer per measure.
 */
#include "metrics/FourWeekSeriesAggregator.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "common/JsonText.h"
#include "metrics/CalendarDay.h"
#include "metrics/ReportReading.h"
#include "metrics/WindowTotals.h"

namespace {

constexpr int seriesDays = 28;

// Slot d holds day r - d, for the current and the previous 28 days.
FourWeekSeries fourWeeksFromColumns(const ReportColumns &c, int r)
{
    // Index is r minus the row's day: index 0 is day r and 55 is day r-55, so every row passed in
    // must lie in r-55..r.
    WindowTotals perDay[2 * seriesDays];
    c.forEachRowIn(r - (2 * seriesDays - 1), r, [&](size_t i) {
        // Every measure of the row is copied out so that WindowTotals::add takes the whole row at
        // once.
        double values[ReportReading::MeasureCount];
        for (int m = 0; m < ReportReading::MeasureCount; ++m)
            values[m] = c.value(m, i);
        perDay[r - c.day(i)].add(values);
    });
    // Offset 0 reads days r..r-27 and offset 28 reads r-28..r-55; index i goes to slot 27-i, so
    // day r lands in slot 27 and day r-27 in slot 0.
    const auto series = [&](int measure, int offset) {
        std::vector<double> s(seriesDays, 0.0);
        for (int i = 0; i < seriesDays; ++i)
            s[size_t(seriesDays - 1 - i)] = perDay[i + offset].reduced(measure);
        return s;
    };
    using R = ReportReading;
    FourWeekSeries m;
    m.earnings = series(R::Earnings, 0);
    m.impressions = series(R::Impressions, 0);
    m.clicks = series(R::Clicks, 0);
    m.matchedRequests = series(R::MatchedRequests, 0);
    m.showRate = series(R::ShowRate, 0);
    m.previousEarnings = series(R::Earnings, seriesDays);
    m.previousImpressions = series(R::Impressions, seriesDays);
    m.previousClicks = series(R::Clicks, seriesDays);
    m.previousMatchedRequests = series(R::MatchedRequests, seriesDays);
    m.previousShowRate = series(R::ShowRate, seriesDays);
    return m;
}

// Empty rows sum to 0, which is how days without rows become 0 in the sum reducers.
double sumOf(const FourWeekSeriesAggregator::Rows &rows, std::string_view column)
{
    double sum = 0;
    for (const Json *row : rows)
        sum += ReportReading::numeric(*row, column);
    return sum;
}

} // namespace

// Anything but an array gives an empty map, and rows whose day cannot be read are dropped; the
// pointers address the caller's rows.
std::map<int, FourWeekSeriesAggregator::Rows> FourWeekSeriesAggregator::_mapDataByDate(const Json &rows)
{
    std::map<int, Rows> byDay;
    if (!rows.is_array())
        return byDay;
    for (const Json &row : rows)
        if (const auto day = ReportReading::day(row))
            byDay[*day].push_back(&row);
    return byDay;
}

FourWeekSeries FourWeekSeriesAggregator::getMetrics(const QString &referenceDate) const
{
    const auto reference = CalendarDay::fromText(JsonText::toStd(referenceDate));
    // An unreadable reference date yields ten series of 28 zeros, so callers always get
    // full-length vectors.
    if (!reference) {
        const std::vector<double> zeros(seriesDays, 0.0);
        return {zeros, zeros, zeros, zeros, zeros, zeros, zeros, zeros, zeros, zeros};
    }
    const int r = *reference;
    // An aggregator built from a Json list takes this path whenever decoding gave columns;
    // rowsByDay is read only when m_columns is null.
    if (m_columns)
        return fourWeeksFromColumns(*m_columns, r);
    FourWeekSeries m;
    m.earnings = _generate28DaysChart(r, _aggregateEarnings);
    m.impressions = _generate28DaysChart(r, _aggregateImpressions);
    m.clicks = _generate28DaysChart(r, _aggregateClicks);
    m.matchedRequests = _generate28DaysChart(r, _aggregateMatchedRequests);
    m.showRate = _generate28DaysChart(r, _calculateAverageShowRate);
    // Passing r - 28 as firstDay shifts the same 28 slots onto days r-55..r-28.
    m.previousEarnings = _generate28DaysChart(r - seriesDays, _aggregateEarnings);
    m.previousImpressions = _generate28DaysChart(r - seriesDays, _aggregateImpressions);
    m.previousClicks = _generate28DaysChart(r - seriesDays, _aggregateClicks);
    m.previousMatchedRequests = _generate28DaysChart(r - seriesDays, _aggregateMatchedRequests);
    m.previousShowRate = _generate28DaysChart(r - seriesDays, _calculateAverageShowRate);
    return m;
}

std::vector<double> FourWeekSeriesAggregator::_generate28DaysChart(int firstDay, Reducer reducer) const
{
    // Days missing from the map reach the reducer as this empty list, never as a null.
    static const Rows noRows;
    std::vector<double> series(seriesDays, 0.0);
    for (int i = 0; i < seriesDays; ++i) {
        const auto it = rowsByDay.find(firstDay - i);
        series[size_t(seriesDays - 1 - i)] = reducer(it == rowsByDay.end() ? noRows : it->second);
    }
    return series;
}

double FourWeekSeriesAggregator::_aggregateEarnings(const Rows &rows)
{
    return sumOf(rows, ReportReading::earnings);
}

double FourWeekSeriesAggregator::_aggregateImpressions(const Rows &rows)
{
    return sumOf(rows, ReportReading::impressions);
}

double FourWeekSeriesAggregator::_aggregateClicks(const Rows &rows)
{
    return sumOf(rows, ReportReading::clicks);
}

double FourWeekSeriesAggregator::_aggregateMatchedRequests(const Rows &rows)
{
    return sumOf(rows, ReportReading::matchedRequests);
}

// Two rows reading 0.4 and an unreadable value give (0.4 + 0) / 2 = 0.2; a day without rows gives
// 0.
double FourWeekSeriesAggregator::_calculateAverageShowRate(const Rows &rows)
{
    // Unreadable values count 0 and still count in the divisor.
    return rows.empty() ? 0.0 : sumOf(rows, ReportReading::showRate) / double(rows.size());
}

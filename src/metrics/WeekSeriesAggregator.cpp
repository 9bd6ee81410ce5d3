/*
 * Builds 7-day per-measure series from a shared ReportColumns. getMetrics fills fourteen day slots
 * in one pass and reads the current and the previous week from them. _generate7DaysDataChart does
 * the same for one measure and one week, and WindowTotals gives a sum, or a mean for the show
 * rate.
 */
#include "metrics/WeekSeriesAggregator.h"

#include <nlohmann/json.hpp>

#include "common/JsonText.h"
#include "metrics/CalendarDay.h"
#include "metrics/ReportReading.h"
#include "metrics/WindowTotals.h"

namespace {

constexpr int weekDays = 7;
constexpr int slots = 2 * weekDays;

} // namespace

WeekSeries WeekSeriesAggregator::getMetrics(const QString &referenceDate) const
{
    // One pass: every row goes to the one day slot it belongs to (slot d holds R - d).
    WindowTotals perDay[slots];
    // A reference date that does not read as a day leaves every slot empty, so all ten series are
    // seven zeros.
    if (const auto reference = CalendarDay::fromText(JsonText::toStd(referenceDate))) {
        const ReportColumns &c = *m_columns;
        c.forEachRowIn(*reference - (slots - 1), *reference, [&](size_t i) {
            double values[ReportReading::MeasureCount];
            for (int m = 0; m < ReportReading::MeasureCount; ++m)
                values[m] = c.value(m, i);
            // For a row of day R-13..R, the span passed to forEachRowIn, R - day is a slot index
            // from 0 to 13.
            perDay[*reference - c.day(i)].add(values);
        });
    }
    const auto series = [&](int measure, int offset) {
        std::vector<double> s(weekDays, 0.0);
        for (int i = 0; i < weekDays; ++i)
            s[size_t(weekDays - 1 - i)] = perDay[i + offset].reduced(measure);
        return s;
    };
    using R = ReportReading;
    WeekSeries m;
    m.earnings = series(R::Earnings, 0);
    m.impressions = series(R::Impressions, 0);
    m.clicks = series(R::Clicks, 0);
    m.matchedRequests = series(R::MatchedRequests, 0);
    m.showRate = series(R::ShowRate, 0);
    m.previousEarnings = series(R::Earnings, weekDays);
    m.previousImpressions = series(R::Impressions, weekDays);
    m.previousClicks = series(R::Clicks, weekDays);
    m.previousMatchedRequests = series(R::MatchedRequests, weekDays);
    m.previousShowRate = series(R::ShowRate, weekDays);
    return m;
}

std::vector<double> WeekSeriesAggregator::_generate7DaysDataChart(int referenceDay, int offset,
                                                                        std::string_view column) const
{
    const ReportColumns &c = *m_columns;
    const int measure = ReportReading::measureOf(column);
    WindowTotals perDay[weekDays];
    // For example, referenceDay 100 with offset 7 gives newest 93 and the window 87..93.
    const int newest = referenceDay - offset;
    c.forEachRowIn(newest - (weekDays - 1), newest, [&](size_t i) {
        double values[ReportReading::MeasureCount] = {};
        // Only the chosen measure gets a value, but add still counts the row, so the show-rate
        // mean divides by every row of that day.
        if (measure >= 0)
            values[measure] = c.value(measure, i);
        perDay[newest - c.day(i)].add(values);
    });
    std::vector<double> series(weekDays, 0.0);
    for (int i = 0; i < weekDays; ++i)
        series[size_t(weekDays - 1 - i)] = measure < 0 ? 0.0 : perDay[i].reduced(measure);
    return series;
}

double WeekSeriesAggregator::_aggregateMetric(const Rows &rows, std::string_view column)
{
    double sum = 0;
    for (const Json *row : rows)
        sum += ReportReading::numeric(*row, column);
    return sum;
}

double WeekSeriesAggregator::_calculateAverage(const Rows &rows, std::string_view column)
{
    // An empty row list averages to 0 rather than dividing by zero.
    return rows.empty() ? 0.0 : _aggregateMetric(rows, column) / double(rows.size());
}

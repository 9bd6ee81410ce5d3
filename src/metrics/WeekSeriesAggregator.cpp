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
    if (const auto reference = CalendarDay::fromText(JsonText::toStd(referenceDate))) {
        const std::vector<int> &days = m_index->days();
        for (size_t i = 0; i < days.size(); ++i) {
            if (days[i] == ReportIndex::noDay)
                continue;
            const int d = *reference - days[i];
            if (d < 0 || d >= slots)
                continue;
            const ReportReading::Fields f = ReportReading::fields(m_index->row(i));
            double values[ReportReading::MeasureCount];
            for (int m = 0; m < ReportReading::MeasureCount; ++m)
                values[m] = ReportReading::numericOf(f.measures[m]);
            perDay[d].add(values);
        }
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
    std::vector<Rows> perDay(weekDays);
    for (size_t r = 0; r < m_index->size(); ++r) {
        const int day = m_index->day(r);
        if (day == ReportIndex::noDay)
            continue;
        const int i = referenceDay - offset - day;
        if (i >= 0 && i < weekDays)
            perDay[size_t(i)].push_back(&m_index->row(r));
    }
    const bool mean = column == ReportReading::showRate;
    std::vector<double> series(weekDays, 0.0);
    for (int i = 0; i < weekDays; ++i) {
        const Rows &dayRows = perDay[size_t(i)];
        series[size_t(weekDays - 1 - i)] = mean ? _calculateAverage(dayRows, column) : _aggregateMetric(dayRows, column);
    }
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
    return rows.empty() ? 0.0 : _aggregateMetric(rows, column) / double(rows.size());
}

#include "metrics/FourWeekSeriesAggregator.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "common/JsonText.h"
#include "metrics/CalendarDay.h"
#include "metrics/ReportReading.h"

namespace {

constexpr int seriesDays = 28;

double sumOf(const FourWeekSeriesAggregator::Rows &rows, std::string_view column)
{
    double sum = 0;
    for (const Json *row : rows)
        sum += ReportReading::numeric(*row, column);
    return sum;
}

} // namespace

std::map<int, FourWeekSeriesAggregator::Rows> FourWeekSeriesAggregator::_mapDataByDate(const Json &rows)
{
    return _mapDataByDate(ReportIndex(rows));
}

std::map<int, FourWeekSeriesAggregator::Rows> FourWeekSeriesAggregator::_mapDataByDate(const ReportIndex &index)
{
    std::map<int, Rows> byDay;
    // Reports come grouped by day: remembering the last day's list saves most map look-ups.
    int lastDay = ReportIndex::noDay;
    Rows *lastList = nullptr;
    for (size_t i = 0; i < index.size(); ++i) {
        const int day = index.day(i);
        if (day == ReportIndex::noDay)
            continue;
        if (!lastList || day != lastDay) {
            lastList = &byDay[day];
            lastDay = day;
        }
        lastList->push_back(&index.row(i));
    }
    return byDay;
}

FourWeekSeries FourWeekSeriesAggregator::getMetrics(const QString &referenceDate) const
{
    const auto reference = CalendarDay::fromText(JsonText::toStd(referenceDate));
    if (!reference) {
        const std::vector<double> zeros(seriesDays, 0.0);
        return {zeros, zeros, zeros, zeros, zeros, zeros, zeros, zeros, zeros, zeros};
    }
    const int r = *reference;
    FourWeekSeries m;
    m.earnings = _generate28DaysChart(r, _aggregateEarnings);
    m.impressions = _generate28DaysChart(r, _aggregateImpressions);
    m.clicks = _generate28DaysChart(r, _aggregateClicks);
    m.matchedRequests = _generate28DaysChart(r, _aggregateMatchedRequests);
    m.showRate = _generate28DaysChart(r, _calculateAverageShowRate);
    m.previousEarnings = _generate28DaysChart(r - seriesDays, _aggregateEarnings);
    m.previousImpressions = _generate28DaysChart(r - seriesDays, _aggregateImpressions);
    m.previousClicks = _generate28DaysChart(r - seriesDays, _aggregateClicks);
    m.previousMatchedRequests = _generate28DaysChart(r - seriesDays, _aggregateMatchedRequests);
    m.previousShowRate = _generate28DaysChart(r - seriesDays, _calculateAverageShowRate);
    return m;
}

std::vector<double> FourWeekSeriesAggregator::_generate28DaysChart(int firstDay, Reducer reducer) const
{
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

double FourWeekSeriesAggregator::_calculateAverageShowRate(const Rows &rows)
{
    // Unreadable values count 0 and still count in the divisor.
    return rows.empty() ? 0.0 : sumOf(rows, ReportReading::showRate) / double(rows.size());
}

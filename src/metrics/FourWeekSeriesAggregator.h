#pragma once
// 28-day series of the report rows. From decoded rows, one walk over the 56 days' rows; the day
// map (rowsByDay) is the road of an aggregator built on a row list or given a map, and points
// into the caller's row list, which must then outlive the aggregator.
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "common/Json.h"
#include "metrics/FourWeekSeries.h"
#include "metrics/ReportColumns.h"

class FourWeekSeriesAggregator
{
public:
    using Rows = std::vector<const Json *>;
    using Reducer = double (*)(const Rows &);

    FourWeekSeriesAggregator() = default;
    explicit FourWeekSeriesAggregator(const Json &rows)
        : rowsByDay(_mapDataByDate(rows)), m_columns(ReportColumns::decode(rows))
    {
    }
    explicit FourWeekSeriesAggregator(std::shared_ptr<const ReportColumns> columns) : m_columns(std::move(columns)) {}

    // Day number (see CalendarDay) to that day's rows in list order.
    std::map<int, Rows> rowsByDay;

    static std::map<int, Rows> _mapDataByDate(const Json &rows);

    FourWeekSeries getMetrics(const QString &referenceDate) const;
    // Slot 0 is firstDay - 27, slot 27 is firstDay.
    std::vector<double> _generate28DaysChart(int firstDay, Reducer reducer) const;

    static double _aggregateEarnings(const Rows &rows);
    static double _aggregateImpressions(const Rows &rows);
    static double _aggregateClicks(const Rows &rows);
    static double _aggregateMatchedRequests(const Rows &rows);
    static double _calculateAverageShowRate(const Rows &rows);

private:
    std::shared_ptr<const ReportColumns> m_columns; // none: read rowsByDay
};

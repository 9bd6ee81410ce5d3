#pragma once
// 28-day series of the report rows: the rows grouped by day once, then looked up per day.
// The grouped rows point into the caller's row list, which must outlive the aggregator.
#include <QString>
#include <map>
#include <vector>

#include "common/Json.h"
#include "metrics/FourWeekSeries.h"
#include "metrics/ReportIndex.h"

class FourWeekSeriesAggregator
{
public:
    using Rows = std::vector<const Json *>;
    using Reducer = double (*)(const Rows &);

    FourWeekSeriesAggregator() = default;
    explicit FourWeekSeriesAggregator(const Json &rows) : rowsByDay(_mapDataByDate(rows)) {}
    explicit FourWeekSeriesAggregator(const ReportIndex &index) : rowsByDay(_mapDataByDate(index)) {}

    // Day number (see CalendarDay) to that day's rows in list order.
    std::map<int, Rows> rowsByDay;

    static std::map<int, Rows> _mapDataByDate(const Json &rows);
    static std::map<int, Rows> _mapDataByDate(const ReportIndex &index);

    FourWeekSeries getMetrics(const QString &referenceDate) const;
    // Slot 0 is firstDay - 27, slot 27 is firstDay.
    std::vector<double> _generate28DaysChart(int firstDay, Reducer reducer) const;

    static double _aggregateEarnings(const Rows &rows);
    static double _aggregateImpressions(const Rows &rows);
    static double _aggregateClicks(const Rows &rows);
    static double _aggregateMatchedRequests(const Rows &rows);
    static double _calculateAverageShowRate(const Rows &rows);
};

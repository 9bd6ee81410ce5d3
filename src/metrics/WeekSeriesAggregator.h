#pragma once
// 7-day series of the report rows (R-6..R and R-13..R-7), built in one pass over the rows.
// The aggregator reads the caller's row list, which must outlive it.
#include <QString>
#include <memory>
#include <string_view>
#include <vector>

#include "common/Json.h"
#include "metrics/WeekSeries.h"
#include "metrics/ReportIndex.h"

class WeekSeriesAggregator
{
public:
    using Rows = std::vector<const Json *>;

    explicit WeekSeriesAggregator(const Json &reportRows) : WeekSeriesAggregator(ReportIndex::of(reportRows)) {}
    explicit WeekSeriesAggregator(std::shared_ptr<const ReportIndex> index)
        : rows(index->rows()), m_index(std::move(index))
    {
    }

    const Json &rows;

    WeekSeries getMetrics(const QString &referenceDate) const;
    // Days referenceDay-(offset+6) .. referenceDay-offset, oldest first; mean for "SHOW_RATE",
    // sum for any other column.
    std::vector<double> _generate7DaysDataChart(int referenceDay, int offset, std::string_view column) const;

    static double _aggregateMetric(const Rows &rows, std::string_view column);
    static double _calculateAverage(const Rows &rows, std::string_view column);

private:
    std::shared_ptr<const ReportIndex> m_index;
};

#pragma once
// 7-day series of the report rows (R-6..R and R-13..R-7), built in one pass over the rows.
#include <QString>
#include <memory>
#include <string_view>
#include <vector>

#include "common/Json.h"
#include "metrics/WeekSeries.h"
#include "metrics/ReportColumns.h"

class WeekSeriesAggregator
{
public:
    using Rows = std::vector<const Json *>;

    explicit WeekSeriesAggregator(const Json &reportRows) : WeekSeriesAggregator(ReportColumns::decode(reportRows)) {}
    explicit WeekSeriesAggregator(std::shared_ptr<const ReportColumns> columns) : m_columns(std::move(columns)) {}

    WeekSeries getMetrics(const QString &referenceDate) const;
    // Days referenceDay-(offset+6) .. referenceDay-offset, oldest first; mean for "SHOW_RATE",
    // sum for the other measures; a column that is no measure reads 0.
    std::vector<double> _generate7DaysDataChart(int referenceDay, int offset, std::string_view column) const;

    static double _aggregateMetric(const Rows &rows, std::string_view column);
    static double _calculateAverage(const Rows &rows, std::string_view column);

private:
    std::shared_ptr<const ReportColumns> m_columns;
};

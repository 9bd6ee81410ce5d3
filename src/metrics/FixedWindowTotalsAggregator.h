#pragma once
// Totals of today, yesterday, the last 7 and 30 days, this month and last month, in one walk
// over the decoded rows of those windows.
#include <QString>
#include <memory>

#include "common/Json.h"
#include "metrics/FixedWindowTotals.h"
#include "metrics/ReportColumns.h"

class FixedWindowTotalsAggregator
{
public:
    explicit FixedWindowTotalsAggregator(const Json &reportRows)
        : FixedWindowTotalsAggregator(ReportColumns::decode(reportRows))
    {
    }
    explicit FixedWindowTotalsAggregator(std::shared_ptr<const ReportColumns> columns) : m_columns(std::move(columns)) {}

    // "Today" matches the DATE text itself; every other window reads dates.
    FixedWindowTotals getMetrics(const QString &referenceDate) const;

private:
    std::shared_ptr<const ReportColumns> m_columns;
};

#pragma once
// Totals of today, yesterday, the last 7 and 30 days, this month and last month, in one pass.
// The aggregator reads the caller's row list, which must outlive it.
#include <QString>
#include <memory>

#include "common/Json.h"
#include "metrics/FixedWindowTotals.h"
#include "metrics/ReportIndex.h"

class FixedWindowTotalsAggregator
{
public:
    explicit FixedWindowTotalsAggregator(const Json &reportRows) : FixedWindowTotalsAggregator(ReportIndex::of(reportRows)) {}
    explicit FixedWindowTotalsAggregator(std::shared_ptr<const ReportIndex> index)
        : rows(index->rows()), m_index(std::move(index))
    {
    }

    const Json &rows;

    // "Today" matches the DATE text itself; every other window reads dates.
    FixedWindowTotals getMetrics(const QString &referenceDate) const;

private:
    std::shared_ptr<const ReportIndex> m_index;
};

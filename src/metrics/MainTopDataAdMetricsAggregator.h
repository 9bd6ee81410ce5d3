#pragma once
// Totals of today, yesterday, the last 7 and 30 days, this month and last month, in one pass.
// The aggregator reads the caller's row list, which must outlive it.
#include <QString>

#include "common/Json.h"
#include "metrics/MainTopDataAdMetrics.h"

class MainTopDataAdMetricsAggregator
{
public:
    explicit MainTopDataAdMetricsAggregator(const Json &rows) : rows(rows) {}

    const Json &rows;

    // "Today" matches the DATE text itself; every other window reads dates.
    MainTopDataAdMetrics mainTopDatagetMetrics(const QString &referenceDate) const;
};

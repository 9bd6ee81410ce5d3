#pragma once
// The values of single days (today, yesterday, the same day last week), one number per row.
// The aggregator reads the caller's row list, which must outlive it.
#include <QString>
#include <string_view>
#include <vector>

#include "common/Json.h"
#include "metrics/MainMiddleDataAdMetrics.h"

class MainMiddleDataAdMetricsAggregator
{
public:
    explicit MainMiddleDataAdMetricsAggregator(const Json &rows) : rows(rows) {}

    const Json &rows;

    MainMiddleDataAdMetrics getMetrics(const QString &referenceDate) const;
    // The readings of `column` over the rows whose DATE text is `day`, in the order of a
    // newest-first stable sort walked backwards; {0} when no row matches.
    std::vector<double> compareDatesChart(std::string_view column, const QString &day) const;
};

// The "yyyyMMdd" text of the day n calendar days before `day`; empty when `day` is no date.
QString getTheDay(const QString &day, int n);

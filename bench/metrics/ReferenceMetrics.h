#pragma once
// The straightforward metrics aggregators, kept as the yardstick for the engine: every window is
// its own scan over the rows, the 7-day series rescans the rows once per slot, and the
// latest-rows pairs and single-day lists sort the rows each time they are asked.
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Json.h"
#include "metrics/FourWeekSeries.h"
#include "metrics/PeriodChanges.h"
#include "metrics/WeekSeries.h"
#include "metrics/DayValues.h"
#include "metrics/FixedWindowTotals.h"

namespace Reference {

using Rows = std::vector<const Json *>;

FourWeekSeries adMetrics(const Json &rows, const QString &referenceDate);
WeekSeries low(const Json &rows, const QString &referenceDate);
FixedWindowTotals top(const Json &rows, const QString &referenceDate);
DayValues middle(const Json &rows, const QString &referenceDate);

// The latest-rows comparison sorts its own copy of the rows in place, so that every window still
// sums in the order the rows were received, however many times the aggregator is asked.
class ChartAggregator
{
public:
    explicit ChartAggregator(const Json &rows);
    PeriodChanges getMetrics(const QString &referenceDate, const std::optional<QString> &adUnit = std::nullopt);

private:
    Change compareDates(std::string_view column);
    Rows m_rows;
    Rows m_sorted;
};

} // namespace Reference

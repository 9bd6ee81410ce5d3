#include "screens/dashboard/DashboardResults.h"

#include <nlohmann/json.hpp>

#include "api/LocalHour.h"
#include "metrics/FourWeekSeriesAggregator.h"
#include "metrics/Figures.h"
#include "metrics/PeriodChangesAggregator.h"
#include "metrics/WeekSeriesAggregator.h"
#include "metrics/DayValuesAggregator.h"
#include "metrics/FixedWindowTotalsAggregator.h"
#include "metrics/ReportIndex.h"
#include "store/SessionStore.h"

DashboardResults DashboardResults::compute()
{
    // A copy: the aggregators read the rows in place, and a refresh may replace the stored list.
    const Json rows = SessionStore::instance().admobData.get();
    const Json list = rows.is_array() ? rows : Json::array();
    const auto index = ReportIndex::of(list);
    DashboardResults results;
    results.fixedWindowTotals =
        FixedWindowTotalsAggregator(index).getMetrics(LocalHour::currentDateAsString());
    results.metrics = FourWeekSeriesAggregator(*index).getMetrics(LocalHour::currentDateAsString());
    results.periodChanges = PeriodChangesAggregator(index).getMetrics(LocalHour::currentDateAsString());
    results.dayValues =
        DayValuesAggregator(index).getMetrics(LocalHour::currentDateAsString());
    results.weekSeries = WeekSeriesAggregator(index).getMetrics(LocalHour::currentDateAsString());
    return results;
}

PeriodFigures DashboardResults::periodFigures(const QString &period) const
{
    return PeriodFigures::forPeriod(metrics, fixedWindowTotals, dayValues,
                                                      periodChanges, weekSeries, period);
}

QList<Figure> DashboardResults::admobInfo() const
{
    return Figures::compute(metrics, fixedWindowTotals, dayValues, periodChanges,
                                           weekSeries);
}

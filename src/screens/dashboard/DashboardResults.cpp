#include "screens/dashboard/DashboardResults.h"

#include <nlohmann/json.hpp>

#include <QPointer>

#include "api/LocalHour.h"
#include "metrics/FourWeekSeriesAggregator.h"
#include "metrics/Figures.h"
#include "metrics/PeriodChangesAggregator.h"
#include "metrics/WeekSeriesAggregator.h"
#include "metrics/DayValuesAggregator.h"
#include "metrics/FixedWindowTotalsAggregator.h"
#include "store/SessionStore.h"

namespace {

// The last results, for the stored rows and the day they were computed on: the dashboard, the
// charts tab and each rebuild of them read the same, and over years of rows computing them is
// the longest step of showing either.
struct ResultsCache
{
    QPointer<ObservableBase> rows; // the stored list they came from (gone with its store)
    bool current = false;          // no assignment to it since
    std::size_t rowCount = 0;      // and still as long (a silent load or clear changes that)
    std::shared_ptr<const ReportColumns> columns;
    bool haveResults = false;
    QString day;
    DashboardResults results;
};

ResultsCache &resultsCache()
{
    static ResultsCache cache;
    return cache;
}

} // namespace

std::shared_ptr<const ReportColumns> DashboardResults::columns()
{
    auto &stored = SessionStore::instance().admobData;
    const Json &rows = stored.get();
    ResultsCache &cache = resultsCache();
    if (cache.rows != &stored) {
        cache.rows = &stored;
        cache.current = false;
        QObject::connect(&stored, &ObservableBase::changed, &stored, [] { resultsCache().current = false; });
    }
    if (!cache.current || cache.rowCount != rows.size() || !cache.columns) {
        cache.columns = ReportColumns::decode(rows);
        cache.rowCount = rows.size();
        cache.current = true;
        cache.haveResults = false;
    }
    return cache.columns;
}

DashboardResults DashboardResults::compute()
{
    const auto decoded = columns();
    const QString today = LocalHour::currentDateAsString();
    ResultsCache &cache = resultsCache();
    if (cache.haveResults && cache.day == today)
        return cache.results;
    DashboardResults results;
    results.fixedWindowTotals = FixedWindowTotalsAggregator(decoded).getMetrics(today);
    results.metrics = FourWeekSeriesAggregator(decoded).getMetrics(today);
    results.periodChanges = PeriodChangesAggregator(decoded).getMetrics(today);
    results.dayValues = DayValuesAggregator(decoded).getMetrics(today);
    results.weekSeries = WeekSeriesAggregator(decoded).getMetrics(today);
    cache.results = results;
    cache.day = today;
    cache.haveResults = true;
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

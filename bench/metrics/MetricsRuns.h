#pragma once
// Everything the dashboard and the ad unit list compute from one row list, as one JSON document:
// the five results, the 20 figures and the comparison of every ad unit. Once by the engine,
// once by the reference; both must agree to the last bit.
#include <QString>
#include <QStringList>
#include <memory>

#include "common/Json.h"
#include "metrics/DayValues.h"
#include "metrics/Figure.h"
#include "metrics/FixedWindowTotals.h"
#include "metrics/FourWeekSeries.h"
#include "metrics/PeriodChanges.h"
#include "metrics/ReportColumns.h"
#include "metrics/WeekSeries.h"

namespace MetricsRuns {

Json runEngine(const Json &rows, const QString &referenceDate, const QStringList &adUnits);
// The dashboard's five results and twenty figures.
struct Dashboard
{
    FourWeekSeries agg;
    WeekSeries low;
    FixedWindowTotals top;
    DayValues middle;
    PeriodChanges chart;
    QList<Figure> figures;
};
Dashboard dashboard(const Json &rows, const std::shared_ptr<const ReportColumns> &columns, const QString &referenceDate);
Json runReference(const Json &rows, const QString &referenceDate, const QStringList &adUnits);

// Report rows of `days` days ending at `lastDay` ("yyyyMMdd"), one row per day and ad unit,
// oldest day first, with the value forms a real report mixes (numbers, texts, the odd
// unreadable value and date). Deterministic for a seed.
Json generateRows(const QString &lastDay, int days, int adUnitCount, quint64 seed);
QStringList adUnitIds(int adUnitCount);

} // namespace MetricsRuns

#pragma once
// The five aggregation results of the statistics screens, taken from the stored report rows when
// a screen is created (computed once per list of rows and day, then shared); later refreshes show
// the next time the screen is created. The rows are decoded once per stored list (columns());
// every statistics view computes from those columns.
//
//   static DashboardResults compute();
//   static std::shared_ptr<const ReportColumns> columns();   // the stored rows, decoded
//   PeriodFigures periodFigures(const QString &period) const;
//   QList<Figure> admobInfo() const;
#include <QList>
#include <QString>
#include <memory>

#include "metrics/FourWeekSeries.h"
#include "metrics/Figure.h"
#include "metrics/PeriodChanges.h"
#include "metrics/WeekSeries.h"
#include "metrics/DayValues.h"
#include "metrics/FixedWindowTotals.h"
#include "metrics/PeriodFigures.h"
#include "metrics/ReportColumns.h"

struct DashboardResults
{
    FixedWindowTotals fixedWindowTotals;
    FourWeekSeries metrics;
    PeriodChanges periodChanges;
    DayValues dayValues;
    WeekSeries weekSeries;

    // From the session's current report rows, each result with a fresh reference date.
    static DashboardResults compute();
    // The session's current report rows decoded into columns, shared until the stored list
    // changes.
    static std::shared_ptr<const ReportColumns> columns();

    PeriodFigures periodFigures(const QString &period) const;
    QList<Figure> admobInfo() const;
};

#pragma once
// The 20 figures of the chart screen: five metrics by four periods.
#include <QList>
#include <QPointF>
#include <vector>

#include "metrics/FourWeekSeries.h"
#include "metrics/Figure.h"
#include "metrics/PeriodChanges.h"
#include "metrics/WeekSeries.h"
#include "metrics/DayValues.h"
#include "metrics/FixedWindowTotals.h"

class Figures
{
public:
    static QList<Figure> compute(const FourWeekSeries &agg, const FixedWindowTotals &top,
                                              const DayValues &middle, const PeriodChanges &chart,
                                              const WeekSeries &low);

    // Element k becomes the point (k + 1, element).
    static QList<QPointF> spotsOf(const std::vector<double> &series);
};

#pragma once
// The engine's results as JSON, under their field names and in field order (quillet-cli and
// the benchmark's equality check).
#include <QList>

#include "common/Json.h"
#include "metrics/FourWeekSeries.h"
#include "metrics/Figure.h"
#include "metrics/Change.h"
#include "metrics/PeriodChanges.h"
#include "metrics/WeekSeries.h"
#include "metrics/DayValues.h"
#include "metrics/FixedWindowTotals.h"

class MetricsJson
{
public:
    static Json of(const FourWeekSeries &m);
    static Json of(const WeekSeries &m);
    static Json of(const FixedWindowTotals &m);
    static Json of(const DayValues &m);
    static Json of(const PeriodChanges &m);
    static Json of(const Change &pair);
    static Json of(const Figure &figure);
    static Json of(const QList<Figure> &figures);
};

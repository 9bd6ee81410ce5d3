#pragma once
// The home dashboard's four figures (earnings, impressions, matched requests, show rate) of one
// period. The lists stay numbers; the tiles turn them into points.
#include <QString>
#include <vector>

#include "metrics/FourWeekSeries.h"
#include "metrics/Change.h"
#include "metrics/PeriodChanges.h"
#include "metrics/WeekSeries.h"
#include "metrics/DayValues.h"
#include "metrics/FixedWindowTotals.h"

struct PeriodFigures
{
    double earningsValue = 0;
    double impressionsValue = 0;
    double matchedRequestsValue = 0;
    double showRateValue = 0;
    Change earningsChange;
    Change impressionsChange;
    Change matchedRequestsChange;
    Change showRateChange;
    std::vector<double> earningsCurrent;
    std::vector<double> impressionsCurrent;
    std::vector<double> matchedRequestsCurrent;
    std::vector<double> showRateCurrent;
    std::vector<double> earningsPrevious;
    std::vector<double> impressionsPrevious;
    std::vector<double> matchedRequestsPrevious;
    std::vector<double> showRatePrevious;

    // Throws std::invalid_argument("Invalid time period specified") for any text but the four
    // period names.
    static PeriodFigures forPeriod(const FourWeekSeries &agg, const FixedWindowTotals &top,
                                                     const DayValues &middle,
                                                     const PeriodChanges &chart,
                                                     const WeekSeries &low, const QString &period);
};

#pragma once
// The home dashboard's four figures (earnings, impressions, matched requests, show rate) of one
// period. The lists stay numbers; the tiles turn them into points.
#include <QString>
#include <vector>

#include "metrics/AdMetrics.h"
#include "metrics/ChangePair.h"
#include "metrics/MainChartDataAdMetrics.h"
#include "metrics/MainLowDataAdMetrics.h"
#include "metrics/MainMiddleDataAdMetrics.h"
#include "metrics/MainTopDataAdMetrics.h"

struct MiniInformationData
{
    double earningsValue = 0;
    double impressionsValue = 0;
    double matchedRequestsValue = 0;
    double showRateValue = 0;
    ChangePair earningsChange;
    ChangePair impressionsChange;
    ChangePair matchedRequestsChange;
    ChangePair showRateChange;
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
    static MiniInformationData updateMiniInformation(const AdMetrics &agg, const MainTopDataAdMetrics &top,
                                                     const MainMiddleDataAdMetrics &middle,
                                                     const MainChartDataAdMetrics &chart,
                                                     const MainLowDataAdMetrics &low, const QString &period);
};

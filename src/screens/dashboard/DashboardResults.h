#pragma once
// The five aggregation results of the statistics screens, computed once from the stored report
// rows when a screen is created; later refreshes show the next time the screen is created.
#include <QList>
#include <QString>

#include "metrics/AdMetrics.h"
#include "metrics/AdmobInfoModel.h"
#include "metrics/MainChartDataAdMetrics.h"
#include "metrics/MainLowDataAdMetrics.h"
#include "metrics/MainMiddleDataAdMetrics.h"
#include "metrics/MainTopDataAdMetrics.h"
#include "metrics/MiniInformationData.h"

struct DashboardResults
{
    MainTopDataAdMetrics mainTopDataMetrics;
    AdMetrics metrics;
    MainChartDataAdMetrics mainChartMetric;
    MainMiddleDataAdMetrics mainMiddleDataMetric;
    MainLowDataAdMetrics mainLowDataMetric;

    // From the session's current report rows, each result with a fresh reference date.
    static DashboardResults compute();

    MiniInformationData miniInformation(const QString &period) const;
    QList<AdmobInfoModel> admobInfo() const;
};

#pragma once
// The 20 figures of the chart screen: five metrics by four periods.
#include <QList>
#include <QPointF>
#include <vector>

#include "metrics/AdMetrics.h"
#include "metrics/AdmobInfoModel.h"
#include "metrics/MainChartDataAdMetrics.h"
#include "metrics/MainLowDataAdMetrics.h"
#include "metrics/MainMiddleDataAdMetrics.h"
#include "metrics/MainTopDataAdMetrics.h"

class AdmobInfoProvider
{
public:
    static QList<AdmobInfoModel> getAdmobInfo(const AdMetrics &agg, const MainTopDataAdMetrics &top,
                                              const MainMiddleDataAdMetrics &middle, const MainChartDataAdMetrics &chart,
                                              const MainLowDataAdMetrics &low);

    // Element k becomes the point (k + 1, element).
    static QList<QPointF> spotsOf(const std::vector<double> &series);
};

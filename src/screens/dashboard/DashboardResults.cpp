#include "screens/dashboard/DashboardResults.h"

#include <nlohmann/json.hpp>

#include "api/time_extractor.h"
#include "metrics/AdMetricsAggregator.h"
#include "metrics/AdmobInfoProvider.h"
#include "metrics/MainChartDataAdMetricsAggregator.h"
#include "metrics/MainLowAdMetricsAggregator.h"
#include "metrics/MainMiddleDataAdMetricsAggregator.h"
#include "metrics/MainTopDataAdMetricsAggregator.h"
#include "metrics/ReportIndex.h"
#include "store/PersonalInformation.h"

DashboardResults DashboardResults::compute()
{
    // A copy: the aggregators read the rows in place, and a refresh may replace the stored list.
    const Json rows = PersonalInformation::instance().admobData.get();
    const Json list = rows.is_array() ? rows : Json::array();
    const auto index = ReportIndex::of(list);
    DashboardResults results;
    results.mainTopDataMetrics =
        MainTopDataAdMetricsAggregator(index).mainTopDatagetMetrics(time_extractor::currentDateAsString());
    results.metrics = AdMetricsAggregator(*index).getMetrics(time_extractor::currentDateAsString());
    results.mainChartMetric = MainChartDataAdMetricsAggregator(index).getMetrics(time_extractor::currentDateAsString());
    results.mainMiddleDataMetric =
        MainMiddleDataAdMetricsAggregator(index).getMetrics(time_extractor::currentDateAsString());
    results.mainLowDataMetric = MainLowAdMetricsAggregator(index).getMetrics(time_extractor::currentDateAsString());
    return results;
}

MiniInformationData DashboardResults::miniInformation(const QString &period) const
{
    return MiniInformationData::updateMiniInformation(metrics, mainTopDataMetrics, mainMiddleDataMetric,
                                                      mainChartMetric, mainLowDataMetric, period);
}

QList<AdmobInfoModel> DashboardResults::admobInfo() const
{
    return AdmobInfoProvider::getAdmobInfo(metrics, mainTopDataMetrics, mainMiddleDataMetric, mainChartMetric,
                                           mainLowDataMetric);
}

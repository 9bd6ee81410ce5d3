#pragma once
// The engine's results as JSON, under their field names and in field order (quillet-cli and
// the benchmark's equality check).
#include <QList>

#include "common/Json.h"
#include "metrics/AdMetrics.h"
#include "metrics/AdmobInfoModel.h"
#include "metrics/ChangePair.h"
#include "metrics/MainChartDataAdMetrics.h"
#include "metrics/MainLowDataAdMetrics.h"
#include "metrics/MainMiddleDataAdMetrics.h"
#include "metrics/MainTopDataAdMetrics.h"

class MetricsJson
{
public:
    static Json of(const AdMetrics &m);
    static Json of(const MainLowDataAdMetrics &m);
    static Json of(const MainTopDataAdMetrics &m);
    static Json of(const MainMiddleDataAdMetrics &m);
    static Json of(const MainChartDataAdMetrics &m);
    static Json of(const ChangePair &pair);
    static Json of(const AdmobInfoModel &figure);
    static Json of(const QList<AdmobInfoModel> &figures);
};

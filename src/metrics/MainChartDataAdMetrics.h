/*
 * Holds one ChangePair for each of five metrics in each of four periods: today, the last 7 days,
 * the last 28 days and yesterday.
 */
#pragma once
// Twenty change pairs. In the 7-day group impressions come before clicks; elsewhere clicks first.
#include "metrics/ChangePair.h"

// Each period group starts with earnings and ends with matched requests and show rate.
struct MainChartDataAdMetrics
{
    ChangePair todayEarnings;
    ChangePair todayClicks;
    ChangePair todayImpressions;
    ChangePair todayMatchedRequests;
    ChangePair todayShowRate;
    ChangePair last7DaysEarnings;
    ChangePair last7DaysImpressions;
    ChangePair last7DaysClicks;
    ChangePair last7DaysMatchedRequests;
    ChangePair last7DaysShowRate;
    ChangePair last28DaysEarnings;
    ChangePair last28DaysClicks;
    ChangePair last28DaysImpressions;
    ChangePair last28DaysMatchedRequests;
    ChangePair last28DaysShowRate;
    ChangePair yesterdayEarnings;
    ChangePair yesterdayClicks;
    ChangePair yesterdayImpressions;
    ChangePair yesterdayMatchedRequests;
    ChangePair yesterdayShowRate;
};

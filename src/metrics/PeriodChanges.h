#pragma once
// Twenty change pairs. In the 7-day group impressions come before clicks; elsewhere clicks first.
#include "metrics/Change.h"

struct PeriodChanges
{
    Change todayEarnings;
    Change todayClicks;
    Change todayImpressions;
    Change todayMatchedRequests;
    Change todayShowRate;
    Change last7DaysEarnings;
    Change last7DaysImpressions;
    Change last7DaysClicks;
    Change last7DaysMatchedRequests;
    Change last7DaysShowRate;
    Change last28DaysEarnings;
    Change last28DaysClicks;
    Change last28DaysImpressions;
    Change last28DaysMatchedRequests;
    Change last28DaysShowRate;
    Change yesterdayEarnings;
    Change yesterdayClicks;
    Change yesterdayImpressions;
    Change yesterdayMatchedRequests;
    Change yesterdayShowRate;
};

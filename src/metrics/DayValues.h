#pragma once
// The values of single days, one number per row of the day; a day without rows gives {0}.
#include <vector>

struct DayValues
{
    std::vector<double> todayEarnings;
    std::vector<double> todayClicks;
    std::vector<double> todayImpressions;
    std::vector<double> todayMatchedRequests;
    std::vector<double> todayShowRate;
    std::vector<double> yesterdayEarnings;
    std::vector<double> yesterdayClicks;
    std::vector<double> yesterdayImpressions;
    std::vector<double> yesterdayMatchedRequests;
    std::vector<double> yesterdayShowRate;
    std::vector<double> lastWeekEarnings;
    std::vector<double> lastWeekClicks;
    std::vector<double> lastWeekImpressions;
    std::vector<double> lastWeekMatchedRequests;
    std::vector<double> lastWeekShowRate;
};

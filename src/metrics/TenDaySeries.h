#pragma once
// The ten day series that the 28-day and the 7-day aggregations share, oldest day first: five
// over the current window, then the same five over the window before it.
#include <vector>

struct TenDaySeries
{
    std::vector<double> earnings;
    std::vector<double> impressions;
    std::vector<double> clicks;
    std::vector<double> matchedRequests;
    std::vector<double> showRate;
    std::vector<double> previousEarnings;
    std::vector<double> previousImpressions;
    std::vector<double> previousClicks;
    std::vector<double> previousMatchedRequests;
    std::vector<double> previousShowRate;
};

#pragma once
// Ten 28-day series, oldest day first: R-27..R, then the previous R-55..R-28.
#include <vector>

struct AdMetrics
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

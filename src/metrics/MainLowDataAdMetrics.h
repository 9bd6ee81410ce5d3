#pragma once
// Ten 7-day series, oldest day first: R-6..R, then the previous R-13..R-7.
#include <vector>

struct MainLowDataAdMetrics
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

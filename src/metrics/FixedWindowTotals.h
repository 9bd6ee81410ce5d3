#pragma once
// Totals of the fixed windows (earnings in micros, show rate as a mean fraction). The
// "last 30 days" window really holds 30 days.
struct FixedWindowTotals
{
    double todayClicks = 0;
    double yesterdayClicks = 0;
    double last7DaysClicks = 0;
    double last30DaysClicks = 0;
    double todayEarnings = 0;
    double yesterdayEarnings = 0;
    double last7DaysEarnings = 0;
    double last30DaysEarnings = 0;
    double thisMonthEarnings = 0;
    double lastMonthEarnings = 0;
    double todayImpressions = 0;
    double yesterdayImpressions = 0;
    double last7DaysImpressions = 0;
    double last30DaysImpressions = 0;
    double todayMatchedRequests = 0;
    double yesterdayMatchedRequests = 0;
    double last7DaysMatchedRequests = 0;
    double last30DaysMatchedRequests = 0;
    double todayShowRate = 0;
    double yesterdayShowRate = 0;
    double last7DaysShowRate = 0;
    double last30DaysShowRate = 0;
};

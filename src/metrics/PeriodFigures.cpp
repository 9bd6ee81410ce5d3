/*
 * Picks the sixteen home-dashboard figures of one period from five precomputed sources. The four
 * values come from top, the four change pairs from chart, and the current and previous number
 * lists from middle (today, yesterday), low (last 7 days) or agg (last 28 days). Each branch fills
 * the struct by position, so the order is four values, four changes, four current lists and four
 * previous lists, each in the order earnings, impressions, matched requests, show rate.
 */
#include "metrics/PeriodFigures.h"

#include <stdexcept>

#include "metrics/MetricNames.h"

PeriodFigures PeriodFigures::forPeriod(const FourWeekSeries &agg, const FixedWindowTotals &top,
                                                               const DayValues &middle,
                                                               const PeriodChanges &chart,
                                                               const WeekSeries &low, const QString &period)
{
    if (period == MetricNames::today) {
        // Today's current lists are also passed as its previous lists.
        return {top.todayEarnings,        top.todayImpressions,       top.todayMatchedRequests,
                top.todayShowRate,        chart.todayEarnings,        chart.todayImpressions,
                chart.todayMatchedRequests, chart.todayShowRate,      middle.todayEarnings,
                middle.todayImpressions,  middle.todayMatchedRequests, middle.todayShowRate,
                middle.todayEarnings,     middle.todayImpressions,    middle.todayMatchedRequests,
                middle.todayShowRate};
    }
    if (period == MetricNames::yesterday) {
        // Yesterday's previous lists are last week's values from middle.
        return {top.yesterdayEarnings,        top.yesterdayImpressions,       top.yesterdayMatchedRequests,
                top.yesterdayShowRate,        chart.yesterdayEarnings,        chart.yesterdayImpressions,
                chart.yesterdayMatchedRequests, chart.yesterdayShowRate,      middle.yesterdayEarnings,
                middle.yesterdayImpressions,  middle.yesterdayMatchedRequests, middle.yesterdayShowRate,
                middle.lastWeekEarnings,      middle.lastWeekImpressions,     middle.lastWeekMatchedRequests,
                middle.lastWeekShowRate};
    }
    if (period == MetricNames::last7Days) {
        return {top.last7DaysEarnings,        top.last7DaysImpressions,  top.last7DaysMatchedRequests,
                top.last7DaysShowRate,        chart.last7DaysEarnings,   chart.last7DaysImpressions,
                chart.last7DaysMatchedRequests, chart.last7DaysShowRate, low.earnings,
                low.impressions,              low.matchedRequests,       low.showRate,
                low.previousEarnings,         low.previousImpressions,   low.previousMatchedRequests,
                low.previousShowRate};
    }
    if (period == MetricNames::last28Days) {
        // This period takes top's 30-day totals next to chart's 28-day pairs and agg's series.
        return {top.last30DaysEarnings,        top.last30DaysImpressions,  top.last30DaysMatchedRequests,
                top.last30DaysShowRate,        chart.last28DaysEarnings,   chart.last28DaysImpressions,
                chart.last28DaysMatchedRequests, chart.last28DaysShowRate, agg.earnings,
                agg.impressions,               agg.matchedRequests,        agg.showRate,
                agg.previousEarnings,          agg.previousImpressions,    agg.previousMatchedRequests,
                agg.previousShowRate};
    }
    throw std::invalid_argument("Invalid time period specified");
}

/*
 * Builds the chart screen's figures by pairing, for each metric and period, a fixed-window total,
 * a change pair and two point series taken from the day, week and four-week aggregates. spotsOf
 * turns each series into points with x counted from 1. The list order is fixed: blocks of four for
 * earnings, impressions, show rate, matched requests and clicks, each block ordered today,
 * yesterday, last 7 days, last 28 days.
 */
#include "metrics/Figures.h"

#include "metrics/MetricNames.h"

QList<QPointF> Figures::spotsOf(const std::vector<double> &series)
{
    // An empty series gives no points.
    QList<QPointF> spots;
    spots.reserve(qsizetype(series.size()));
    for (size_t k = 0; k < series.size(); ++k)
        spots.append(QPointF(double(k + 1), series[k]));
    return spots;
}

// The order gives each figure the index metric block times four plus period: show rate yesterday
// is 9, clicks last 28 days is 19. Yesterday's previous series is the same day last week, not the
// day before yesterday.
QList<Figure> Figures::compute(const FourWeekSeries &agg, const FixedWindowTotals &top,
                                                      const DayValues &middle,
                                                      const PeriodChanges &chart, const WeekSeries &low)
{
    using namespace MetricNames;
    // Every figure copies its change pair and builds its own point lists.
    const auto figure = [](QLatin1String metric, QLatin1String period, double value, const Change &change,
                           const std::vector<double> &current, const std::vector<double> &previous) {
        // The period is always present here, unlike in the home tiles.
        return Figure{QString(metric), QString(period), value, change, spotsOf(current), spotsOf(previous)};
    };
    // "Today so far" draws the same series twice; the 28-day value is the 30-day total.
    return {
        figure(earnings, today, top.todayEarnings, chart.todayEarnings, middle.todayEarnings, middle.todayEarnings),
        figure(earnings, yesterday, top.yesterdayEarnings, chart.yesterdayEarnings, middle.yesterdayEarnings,
               middle.lastWeekEarnings),
        figure(earnings, last7Days, top.last7DaysEarnings, chart.last7DaysEarnings, low.earnings, low.previousEarnings),
        figure(earnings, last28Days, top.last30DaysEarnings, chart.last28DaysEarnings, agg.earnings, agg.previousEarnings),

        figure(impressions, today, top.todayImpressions, chart.todayImpressions, middle.todayImpressions,
               middle.todayImpressions),
        figure(impressions, yesterday, top.yesterdayImpressions, chart.yesterdayImpressions, middle.yesterdayImpressions,
               middle.lastWeekImpressions),
        figure(impressions, last7Days, top.last7DaysImpressions, chart.last7DaysImpressions, low.impressions,
               low.previousImpressions),
        figure(impressions, last28Days, top.last30DaysImpressions, chart.last28DaysImpressions, agg.impressions,
               agg.previousImpressions),

        figure(showRate, today, top.todayShowRate, chart.todayShowRate, middle.todayShowRate, middle.todayShowRate),
        figure(showRate, yesterday, top.yesterdayShowRate, chart.yesterdayShowRate, middle.yesterdayShowRate,
               middle.lastWeekShowRate),
        figure(showRate, last7Days, top.last7DaysShowRate, chart.last7DaysShowRate, low.showRate, low.previousShowRate),
        figure(showRate, last28Days, top.last30DaysShowRate, chart.last28DaysShowRate, agg.showRate, agg.previousShowRate),

        figure(matchedRequests, today, top.todayMatchedRequests, chart.todayMatchedRequests, middle.todayMatchedRequests,
               middle.todayMatchedRequests),
        figure(matchedRequests, yesterday, top.yesterdayMatchedRequests, chart.yesterdayMatchedRequests,
               middle.yesterdayMatchedRequests, middle.lastWeekMatchedRequests),
        figure(matchedRequests, last7Days, top.last7DaysMatchedRequests, chart.last7DaysMatchedRequests,
               low.matchedRequests, low.previousMatchedRequests),
        figure(matchedRequests, last28Days, top.last30DaysMatchedRequests, chart.last28DaysMatchedRequests,
               agg.matchedRequests, agg.previousMatchedRequests),

        figure(clicks, today, top.todayClicks, chart.todayClicks, middle.todayClicks, middle.todayClicks),
        figure(clicks, yesterday, top.yesterdayClicks, chart.yesterdayClicks, middle.yesterdayClicks, middle.lastWeekClicks),
        figure(clicks, last7Days, top.last7DaysClicks, chart.last7DaysClicks, low.clicks, low.previousClicks),
        figure(clicks, last28Days, top.last30DaysClicks, chart.last28DaysClicks, agg.clicks, agg.previousClicks),
    };
}

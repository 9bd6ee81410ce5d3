/*
 * Turns the metric result structs into JSON, one key per field under the field's own name. Series
 * become arrays of numbers, change pairs arrays of texts, and a figure nests its change and two
 * point lists. FourWeekSeries and WeekSeries share one writer through their TenDaySeries base.
 */
#include "metrics/MetricsJson.h"

#include <nlohmann/json.hpp>

#include "common/JsonText.h"

namespace {

// nlohmann converts the vector into a JSON array of numbers, empty for an empty vector.
Json series(const std::vector<double> &values)
{
    return Json(values);
}

// Starting from Json::array() makes an empty point list write [] rather than null; qint64(p.x())
// truncates towards zero, so x = 2.0 is written as 2.
Json spots(const QList<QPointF> &points)
{
    Json list = Json::array();
    for (const QPointF &p : points) {
        // x counts 1, 2, 3, ...: written as a whole number.
        list.push_back(Json::array({qint64(p.x()), p.y()}));
    }
    return list;
}

// Taking the base by reference lets both ten-series types share these ten keys.
Json tenSeries(const TenDaySeries &m)
{
    Json j = Json::object();
    j["earnings"] = series(m.earnings);
    j["impressions"] = series(m.impressions);
    j["clicks"] = series(m.clicks);
    j["matchedRequests"] = series(m.matchedRequests);
    j["showRate"] = series(m.showRate);
    j["previousEarnings"] = series(m.previousEarnings);
    j["previousImpressions"] = series(m.previousImpressions);
    j["previousClicks"] = series(m.previousClicks);
    j["previousMatchedRequests"] = series(m.previousMatchedRequests);
    j["previousShowRate"] = series(m.previousShowRate);
    return j;
}

} // namespace

Json MetricsJson::of(const FourWeekSeries &m)
{
    return tenSeries(m);
}

Json MetricsJson::of(const WeekSeries &m)
{
    return tenSeries(m);
}

// Each total is a plain number; month totals exist for earnings only, so the other metrics have
// four keys each.
Json MetricsJson::of(const FixedWindowTotals &m)
{
    Json j = Json::object();
    j["todayClicks"] = m.todayClicks;
    j["yesterdayClicks"] = m.yesterdayClicks;
    j["last7DaysClicks"] = m.last7DaysClicks;
    j["last30DaysClicks"] = m.last30DaysClicks;
    j["todayEarnings"] = m.todayEarnings;
    j["yesterdayEarnings"] = m.yesterdayEarnings;
    j["last7DaysEarnings"] = m.last7DaysEarnings;
    j["last30DaysEarnings"] = m.last30DaysEarnings;
    j["thisMonthEarnings"] = m.thisMonthEarnings;
    j["lastMonthEarnings"] = m.lastMonthEarnings;
    j["todayImpressions"] = m.todayImpressions;
    j["yesterdayImpressions"] = m.yesterdayImpressions;
    j["last7DaysImpressions"] = m.last7DaysImpressions;
    j["last30DaysImpressions"] = m.last30DaysImpressions;
    j["todayMatchedRequests"] = m.todayMatchedRequests;
    j["yesterdayMatchedRequests"] = m.yesterdayMatchedRequests;
    j["last7DaysMatchedRequests"] = m.last7DaysMatchedRequests;
    j["last30DaysMatchedRequests"] = m.last30DaysMatchedRequests;
    j["todayShowRate"] = m.todayShowRate;
    j["yesterdayShowRate"] = m.yesterdayShowRate;
    j["last7DaysShowRate"] = m.last7DaysShowRate;
    j["last30DaysShowRate"] = m.last30DaysShowRate;
    return j;
}

// Each DayValues field is a list of per-row readings, written as an array of numbers.
Json MetricsJson::of(const DayValues &m)
{
    Json j = Json::object();
    j["todayEarnings"] = series(m.todayEarnings);
    j["todayClicks"] = series(m.todayClicks);
    j["todayImpressions"] = series(m.todayImpressions);
    j["todayMatchedRequests"] = series(m.todayMatchedRequests);
    j["todayShowRate"] = series(m.todayShowRate);
    j["yesterdayEarnings"] = series(m.yesterdayEarnings);
    j["yesterdayClicks"] = series(m.yesterdayClicks);
    j["yesterdayImpressions"] = series(m.yesterdayImpressions);
    j["yesterdayMatchedRequests"] = series(m.yesterdayMatchedRequests);
    j["yesterdayShowRate"] = series(m.yesterdayShowRate);
    j["lastWeekEarnings"] = series(m.lastWeekEarnings);
    j["lastWeekClicks"] = series(m.lastWeekClicks);
    j["lastWeekImpressions"] = series(m.lastWeekImpressions);
    j["lastWeekMatchedRequests"] = series(m.lastWeekMatchedRequests);
    j["lastWeekShowRate"] = series(m.lastWeekShowRate);
    return j;
}

// The pair is walked as a list of texts, so the array has as many strings as the pair holds, in
// its order.
Json MetricsJson::of(const Change &pair)
{
    Json j = Json::array();
    for (const QString &text : pair)
        j.push_back(JsonText::toStd(text));
    return j;
}

// Every field goes through the Change overload above, so each key holds an array of texts.
Json MetricsJson::of(const PeriodChanges &m)
{
    Json j = Json::object();
    j["todayEarnings"] = of(m.todayEarnings);
    j["todayClicks"] = of(m.todayClicks);
    j["todayImpressions"] = of(m.todayImpressions);
    j["todayMatchedRequests"] = of(m.todayMatchedRequests);
    j["todayShowRate"] = of(m.todayShowRate);
    j["last7DaysEarnings"] = of(m.last7DaysEarnings);
    j["last7DaysImpressions"] = of(m.last7DaysImpressions);
    j["last7DaysClicks"] = of(m.last7DaysClicks);
    j["last7DaysMatchedRequests"] = of(m.last7DaysMatchedRequests);
    j["last7DaysShowRate"] = of(m.last7DaysShowRate);
    j["last28DaysEarnings"] = of(m.last28DaysEarnings);
    j["last28DaysClicks"] = of(m.last28DaysClicks);
    j["last28DaysImpressions"] = of(m.last28DaysImpressions);
    j["last28DaysMatchedRequests"] = of(m.last28DaysMatchedRequests);
    j["last28DaysShowRate"] = of(m.last28DaysShowRate);
    j["yesterdayEarnings"] = of(m.yesterdayEarnings);
    j["yesterdayClicks"] = of(m.yesterdayClicks);
    j["yesterdayImpressions"] = of(m.yesterdayImpressions);
    j["yesterdayMatchedRequests"] = of(m.yesterdayMatchedRequests);
    j["yesterdayShowRate"] = of(m.yesterdayShowRate);
    return j;
}

// The "period" key is left out, not set to null, when the figure has no period.
Json MetricsJson::of(const Figure &figure)
{
    Json j = Json::object();
    j["metric"] = JsonText::toStd(figure.metric);
    if (figure.period)
        j["period"] = JsonText::toStd(*figure.period);
    j["value"] = figure.value;
    j["change"] = of(figure.change);
    j["currentSpots"] = spots(figure.currentSpots);
    j["previousSpots"] = spots(figure.previousSpots);
    return j;
}

// Figures keep their list order in the array.
Json MetricsJson::of(const QList<Figure> &figures)
{
    Json j = Json::array();
    for (const Figure &f : figures)
        j.push_back(of(f));
    return j;
}

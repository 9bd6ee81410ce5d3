/*
 * Builds the comparison document both ways and supplies the benchmark's data. runEngine decodes
 * the rows into columns once and hands them to every aggregator, while runReference passes the raw
 * JSON rows to the reference functions. Both feed the same document builder, so their outputs have
 * the same keys and structure and can be compared as values and as dumped text. dashboard repeats
 * the engine's five results and figures on columns the caller has already decoded, which keeps
 * decoding out of its timing. generateRows draws every value from a seeded generator in a fixed
 * order, so one seed always gives the same rows.
 */
#include "MetricsRuns.h"

#include <nlohmann/json.hpp>

#include "ReferenceMetrics.h"
#include "common/JsonText.h"
#include "metrics/FourWeekSeriesAggregator.h"
#include "metrics/Figures.h"
#include "metrics/CalendarDay.h"
#include "metrics/PeriodChangesAggregator.h"
#include "metrics/WeekSeriesAggregator.h"
#include "metrics/DayValuesAggregator.h"
#include "metrics/FixedWindowTotalsAggregator.h"
#include "metrics/MetricsJson.h"

namespace MetricsRuns {

namespace {

// The figures are computed here from the five results, so the engine and the reference derive them
// through the same code. Any difference between the two documents therefore comes from the results
// themselves or from the unit comparisons.
Json document(const FourWeekSeries &agg, const WeekSeries &low, const FixedWindowTotals &top,
              const DayValues &middle, const PeriodChanges &chart, Json units)
{
    Json out = Json::object();
    out["adMetrics"] = MetricsJson::of(agg);
    out["low"] = MetricsJson::of(low);
    out["top"] = MetricsJson::of(top);
    out["middle"] = MetricsJson::of(middle);
    out["chart"] = MetricsJson::of(chart);
    out["figures"] = MetricsJson::of(Figures::compute(agg, top, middle, chart, low));
    out["units"] = std::move(units);
    return out;
}

// A small, portable generator (splitmix64): the same rows on every platform.
struct Random
{
    quint64 state;
    quint64 next()
    {
        quint64 z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Reduces next() modulo n, giving a value in [0, n); n must be positive. Every call advances
    // the state, so adding, removing or reordering a draw in generateRows changes every later row
    // for the same seed.
    int below(int n) { return int(next() % quint64(n)); }
};

} // namespace

Json runEngine(const Json &rows, const QString &referenceDate, const QStringList &adUnits)
{
    // The rows decoded once, shared by every aggregator.
    const auto columns = ReportColumns::decode(rows);
    // Unlike the other aggregators, this one is kept in a variable because it is asked again
    // below, once per ad unit.
    PeriodChangesAggregator chartAggregator(columns);
    const FourWeekSeries agg = FourWeekSeriesAggregator(columns).getMetrics(referenceDate);
    const WeekSeries low = WeekSeriesAggregator(columns).getMetrics(referenceDate);
    const FixedWindowTotals top = FixedWindowTotalsAggregator(columns).getMetrics(referenceDate);
    const DayValues middle = DayValuesAggregator(columns).getMetrics(referenceDate);
    const PeriodChanges chart = chartAggregator.getMetrics(referenceDate);
    Json units = Json::object();
    for (const QString &unit : adUnits)
        units[JsonText::toStd(unit)] = MetricsJson::of(chartAggregator.getMetrics(referenceDate, unit));
    return document(agg, low, top, middle, chart, std::move(units));
}

Dashboard dashboard(const Json &rows, const std::shared_ptr<const ReportColumns> &columns, const QString &referenceDate)
{
    // The rows are not read. The caller passes columns that are already decoded, so the
    // benchmark's timing covers only the aggregation.
    Q_UNUSED(rows);
    Dashboard d;
    d.agg = FourWeekSeriesAggregator(columns).getMetrics(referenceDate);
    d.low = WeekSeriesAggregator(columns).getMetrics(referenceDate);
    d.top = FixedWindowTotalsAggregator(columns).getMetrics(referenceDate);
    d.middle = DayValuesAggregator(columns).getMetrics(referenceDate);
    d.chart = PeriodChangesAggregator(columns).getMetrics(referenceDate);
    d.figures = Figures::compute(d.agg, d.top, d.middle, d.chart, d.low);
    return d;
}

Json runReference(const Json &rows, const QString &referenceDate, const QStringList &adUnits)
{
    // Mirrors runEngine step for step, on the raw rows instead of decoded columns, so both
    // documents are built from the same sequence of results.
    Reference::ChartAggregator chartAggregator(rows);
    const FourWeekSeries agg = Reference::adMetrics(rows, referenceDate);
    const WeekSeries low = Reference::low(rows, referenceDate);
    const FixedWindowTotals top = Reference::top(rows, referenceDate);
    const DayValues middle = Reference::middle(rows, referenceDate);
    const PeriodChanges chart = chartAggregator.getMetrics(referenceDate);
    Json units = Json::object();
    for (const QString &unit : adUnits)
        units[JsonText::toStd(unit)] = MetricsJson::of(chartAggregator.getMetrics(referenceDate, unit));
    return document(agg, low, top, middle, chart, std::move(units));
}

QStringList adUnitIds(int adUnitCount)
{
    QStringList ids;
    for (int u = 0; u < adUnitCount; ++u)
        ids.append(QStringLiteral("ca-app-pub-0000000000000000/%1").arg(1000000000 + u));
    return ids;
}

Json generateRows(const QString &lastDay, int days, int adUnitCount, quint64 seed)
{
    Random random{seed};
    // If lastDay is unreadable, the day falls back to 0 and rows are still generated, ending at
    // that day.
    const int last = CalendarDay::fromText(JsonText::toStd(lastDay)).value_or(0);
    const QStringList units = adUnitIds(adUnitCount);
    Json rows = Json::array();
    // Days run oldest first, both ends included: 365 days ending at last start at last - 364.
    // Within a day, the units follow the order of adUnitIds.
    for (int day = last - days + 1; day <= last; ++day) {
        const std::string dateText = CalendarDay::toText(day);
        for (int u = 0; u < adUnitCount; ++u) {
            Json row = Json::object();
            // Roll 0 (1 in 1000) writes an unreadable date, rolls 1 to 19 write a number, and
            // every other roll writes the text.
            const int roll = random.below(1000);
            if (roll == 0)
                row["DATE"] = "2024-13-45"; // unreadable: belongs to no day
            else if (roll < 20)
                row["DATE"] = std::stoll(dateText); // a number whose text is the date
            else if (roll != 1)
                row["DATE"] = dateText;
            row["AD_UNIT"] = JsonText::toStd(units[u]);
            const qint64 micros = qint64(random.below(5000000));
            if (random.below(20) == 0)
                row["ESTIMATED_EARNINGS"] = std::to_string(micros);
            else
                row["ESTIMATED_EARNINGS"] = micros;
            // Drawn before CLICKS but written after it, so that MATCHED_REQUESTS can build on it.
            // Matched requests are therefore never below impressions.
            const int impressions = random.below(20000);
            // Only the chosen branch of the conditional draws. A row therefore takes one draw here
            // when CLICKS is the text and two draws otherwise.
            row["CLICKS"] = random.below(100) == 0 ? Json("abc") : Json(random.below(400));
            row["IMPRESSIONS"] = random.below(30) == 0 ? Json(std::to_string(impressions)) : Json(impressions);
            row["MATCHED_REQUESTS"] = impressions + random.below(5000);
            const double showRate = double(random.below(10000)) / 10000.0;
            // One show rate in ten is written as text. Of the rest, one in fifty leaves SHOW_RATE
            // absent from the row.
            if (random.below(10) == 0)
                row["SHOW_RATE"] = std::to_string(showRate);
            else if (random.below(50) != 0)
                row["SHOW_RATE"] = showRate;
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

} // namespace MetricsRuns

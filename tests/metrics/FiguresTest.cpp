/*
 * Checks how Figures::compute and PeriodFigures::forPeriod pick values out of the five aggregator
 * results, and how MetricFormatter and Figure::placeholder render text. DistinctResults gives
 * every field of every result its own value, so each case can assert that a figure took its value,
 * change and spots from one named field. Both a _data function and its test function build a
 * DistinctResults, and since the constructor always counts from the same start the two copies hold
 * equal values. The empty-rows test instead runs the real aggregators end to end to check list
 * length, order and spot shapes.
 */
#include <QTest>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "ReportFixture.h"
#include "TestRegistry.h"
#include "metrics/FourWeekSeriesAggregator.h"
#include "metrics/Figures.h"
#include "metrics/PeriodChangesAggregator.h"
#include "metrics/WeekSeriesAggregator.h"
#include "metrics/DayValuesAggregator.h"
#include "metrics/FixedWindowTotalsAggregator.h"
#include "metrics/MetricFormatter.h"
#include "metrics/PeriodFigures.h"

namespace {

using ReportFixture::reference;

// Five results in which every field holds a value of its own, so a wrong wiring shows.
struct DistinctResults
{
    FourWeekSeries agg;
    FixedWindowTotals top;
    DayValues middle;
    PeriodChanges chart;
    WeekSeries low;

    DistinctResults()
    {
        double next = 1;
        // Each call returns n copies of the current counter and then bumps it, so every vector is
        // constant inside but differs from every other: the agg series get 1 to 10, the low series
        // 11 to 20 and the middle series 21 to 35, in the order the loops list them.
        const auto series = [&](size_t n) {
            std::vector<double> s(n, next);
            next += 1;
            return s;
        };
        // Current and previous series are both filled with their own values, so a figure that
        // draws its previous spots from a current field, or the reverse, shows a wrong number.
        for (auto *s : {&agg.earnings, &agg.impressions, &agg.clicks, &agg.matchedRequests, &agg.showRate,
                        &agg.previousEarnings, &agg.previousImpressions, &agg.previousClicks,
                        &agg.previousMatchedRequests, &agg.previousShowRate})
            *s = series(28);
        for (auto *s : {&low.earnings, &low.impressions, &low.clicks, &low.matchedRequests, &low.showRate,
                        &low.previousEarnings, &low.previousImpressions, &low.previousClicks,
                        &low.previousMatchedRequests, &low.previousShowRate})
            *s = series(7);
        // Two points per day list are enough, since the tests read only the first element.
        for (auto *s : {&middle.todayEarnings, &middle.todayClicks, &middle.todayImpressions,
                        &middle.todayMatchedRequests, &middle.todayShowRate, &middle.yesterdayEarnings,
                        &middle.yesterdayClicks, &middle.yesterdayImpressions, &middle.yesterdayMatchedRequests,
                        &middle.yesterdayShowRate, &middle.lastWeekEarnings, &middle.lastWeekClicks,
                        &middle.lastWeekImpressions, &middle.lastWeekMatchedRequests, &middle.lastWeekShowRate})
            *s = series(2);
        // Scalar totals run from 1000 to 1021, well above the 35 series values, so a total can
        // never be mistaken for a series element.
        double topValue = 1000;
        for (double *f : {&top.todayClicks, &top.yesterdayClicks, &top.last7DaysClicks, &top.last30DaysClicks,
                          &top.todayEarnings, &top.yesterdayEarnings, &top.last7DaysEarnings, &top.last30DaysEarnings,
                          &top.thisMonthEarnings, &top.lastMonthEarnings, &top.todayImpressions,
                          &top.yesterdayImpressions, &top.last7DaysImpressions, &top.last30DaysImpressions,
                          &top.todayMatchedRequests, &top.yesterdayMatchedRequests, &top.last7DaysMatchedRequests,
                          &top.last30DaysMatchedRequests, &top.todayShowRate, &top.yesterdayShowRate,
                          &top.last7DaysShowRate, &top.last30DaysShowRate})
            *f = topValue++;
        // Each of the 20 chart fields gets its own label, pair0 to pair19, so a compared change
        // shows which chart field a figure read.
        int pair = 0;
        for (auto *p : {&chart.todayEarnings, &chart.todayClicks, &chart.todayImpressions, &chart.todayMatchedRequests,
                        &chart.todayShowRate, &chart.last7DaysEarnings, &chart.last7DaysImpressions,
                        &chart.last7DaysClicks, &chart.last7DaysMatchedRequests, &chart.last7DaysShowRate,
                        &chart.last28DaysEarnings, &chart.last28DaysClicks, &chart.last28DaysImpressions,
                        &chart.last28DaysMatchedRequests, &chart.last28DaysShowRate, &chart.yesterdayEarnings,
                        &chart.yesterdayClicks, &chart.yesterdayImpressions, &chart.yesterdayMatchedRequests,
                        &chart.yesterdayShowRate})
            *p = Change{QStringLiteral("pair%1").arg(pair++)};
    }
};

} // namespace

class FiguresTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // With an empty array every total is zero, yet each figure still carries one spot per day of
    // its period.
    void figuresOfNoRows()
    {
        const Json rows = Json::array();
        PeriodChangesAggregator chart(rows);
        const QList<Figure> figures = Figures::compute(
            FourWeekSeriesAggregator(rows).getMetrics(reference),
            FixedWindowTotalsAggregator(rows).getMetrics(reference),
            DayValuesAggregator(rows).getMetrics(reference), chart.getMetrics(reference),
            WeekSeriesAggregator(rows).getMetrics(reference));
        // Twenty figures: five metrics times four periods, grouped by metric, so index i has
        // metric i / 4 and period i % 4; for example index 13 is MATCHED REQUESTS for yesterday.
        QCOMPARE(figures.size(), 20);
        const QStringList metrics = {"EARNINGS", "IMPRESSIONS", "SHOW RATE", "MATCHED REQUESTS", "CLICKS"};
        const QStringList periods = {"Today so far", "Yesterday vs same day last week", "Last 7 days vs previous 7 days",
                                     "Last 28 days vs previous 28 days"};
        // Spot counts per period, in the order of periods: today and yesterday plot a single
        // point, the 7- and 28-day periods one per day.
        const qsizetype points[] = {1, 1, 7, 28};
        for (int i = 0; i < 20; ++i) {
            const Figure &f = figures[i];
            QCOMPARE(f.metric, metrics[i / 4]);
            QCOMPARE(f.period.value_or(QString()), periods[i % 4]);
            QCOMPARE(f.value, 0.0);
            QCOMPARE(f.currentSpots.size(), points[i % 4]);
            QCOMPARE(f.previousSpots.size(), points[i % 4]);
            // Spots are numbered from x = 1, so the last x equals the point count, for example 28
            // for the 28-day figures.
            QCOMPARE(f.currentSpots.first(), QPointF(1, 0));
            QCOMPARE(f.currentSpots.last().x(), double(points[i % 4]));
            // Today's change comes from the latest-rows pair, which needs two rows and so reads
            // ... here; the other periods compare two zero totals and give 0.0 and 0.00%.
            if (i % 4 == 0)
                QCOMPARE(f.change, QStringList{"..."});
            else
                QCOMPARE(f.change, (QStringList{"0.0", "0.00%"}));
        }
    }

    // Each row names a figure by index and the fields it must come from; since every field is
    // distinct, any other source gives a different number or label.
    void crossWirings_data()
    {
        const DistinctResults r;
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("value");
        QTest::addColumn<QStringList>("change");
        QTest::addColumn<double>("current");
        QTest::addColumn<double>("previous");
        // The today figure uses the same today series for its current and previous spots, so both
        // lines coincide.
        QTest::newRow("today draws one series twice") << 0 << r.top.todayEarnings << r.chart.todayEarnings
                                                      << r.middle.todayEarnings[0] << r.middle.todayEarnings[0];
        // Yesterday is set against the same weekday a week before, so its previous spots come from
        // the lastWeek series rather than a previous-series field.
        QTest::newRow("yesterday against last week") << 1 << r.top.yesterdayEarnings << r.chart.yesterdayEarnings
                                                     << r.middle.yesterdayEarnings[0] << r.middle.lastWeekEarnings[0];
        // Index 3 is earnings over 28 days: its value is the 30-day total, while its change and
        // spots come from 28-day data in the four-week series.
        QTest::newRow("28 days shows the 30-day total")
            << 3 << r.top.last30DaysEarnings << r.chart.last28DaysEarnings << r.agg.earnings[0]
            << r.agg.previousEarnings[0];
        // Index 6 is IMPRESSIONS (6 / 4 = 1) for the 7-day period (6 % 4 = 2), drawn from the week
        // series.
        QTest::newRow("7-day impressions") << 6 << r.top.last7DaysImpressions << r.chart.last7DaysImpressions
                                           << r.low.impressions[0] << r.low.previousImpressions[0];
        QTest::newRow("show rate today") << 8 << r.top.todayShowRate << r.chart.todayShowRate
                                         << r.middle.todayShowRate[0] << r.middle.todayShowRate[0];
        // Index 13 sits in the fourth metric, MATCHED REQUESTS, ahead of CLICKS, so the metric
        // order is not alphabetical.
        QTest::newRow("yesterday's matched requests")
            << 13 << r.top.yesterdayMatchedRequests << r.chart.yesterdayMatchedRequests
            << r.middle.yesterdayMatchedRequests[0] << r.middle.lastWeekMatchedRequests[0];
        QTest::newRow("28-day matched requests pair")
            << 15 << r.top.last30DaysMatchedRequests << r.chart.last28DaysMatchedRequests << r.agg.matchedRequests[0]
            << r.agg.previousMatchedRequests[0];
        QTest::newRow("7-day clicks") << 18 << r.top.last7DaysClicks << r.chart.last7DaysClicks << r.low.clicks[0]
                                      << r.low.previousClicks[0];
    }
    void crossWirings()
    {
        QFETCH(int, index);
        QFETCH(double, current);
        QFETCH(double, previous);
        // This fresh copy holds the same values as the one the data function used, because the
        // constructor is deterministic.
        const DistinctResults r;
        const Figure f = Figures::compute(r.agg, r.top, r.middle, r.chart, r.low).at(index);
        QTEST(f.value, "value");
        QTEST(f.change, "change");
        // Only the first spot is checked, since every point of a DistinctResults series holds the
        // same value.
        QCOMPARE(f.currentSpots.first().y(), current);
        QCOMPARE(f.previousSpots.first().y(), previous);
    }

    // The rows expect forPeriod to read the same fields that crossWirings expects of the figure
    // list for each period, for example the 30-day earnings total for the 28-day period.
    void periodFigures_data()
    {
        const DistinctResults r;
        QTest::addColumn<QString>("period");
        QTest::addColumn<double>("earnings");
        QTest::addColumn<QStringList>("showRateChange");
        QTest::addColumn<double>("matchedCurrent");
        QTest::addColumn<double>("impressionsPrevious");
        // Today's previous impressions come from the today series itself, as with the today
        // figures.
        QTest::newRow("today") << "Today so far" << r.top.todayEarnings << r.chart.todayShowRate
                               << r.middle.todayMatchedRequests[0] << r.middle.todayImpressions[0];
        QTest::newRow("yesterday") << "Yesterday vs same day last week" << r.top.yesterdayEarnings
                                   << r.chart.yesterdayShowRate << r.middle.yesterdayMatchedRequests[0]
                                   << r.middle.lastWeekImpressions[0];
        QTest::newRow("7 days") << "Last 7 days vs previous 7 days" << r.top.last7DaysEarnings
                                << r.chart.last7DaysShowRate << r.low.matchedRequests[0] << r.low.previousImpressions[0];
        QTest::newRow("28 days") << "Last 28 days vs previous 28 days" << r.top.last30DaysEarnings
                                 << r.chart.last28DaysShowRate << r.agg.matchedRequests[0]
                                 << r.agg.previousImpressions[0];
    }
    void periodFigures()
    {
        QFETCH(QString, period);
        const DistinctResults r;
        const PeriodFigures m =
            PeriodFigures::forPeriod(r.agg, r.top, r.middle, r.chart, r.low, period);
        QTEST(m.earningsValue, "earnings");
        QTEST(m.showRateChange, "showRateChange");
        QTEST(m.matchedRequestsCurrent.front(), "matchedCurrent");
        QTEST(m.impressionsPrevious.front(), "impressionsPrevious");
    }

    // Period labels must match one of the four exactly: a case change, an empty string or a
    // similar window such as Last 30 days each throw std::invalid_argument with one fixed message.
    void periodFiguresRejectUnknownPeriods()
    {
        const DistinctResults r;
        for (const QString &period : {QStringLiteral("today so far"), QString(), QStringLiteral("Last 30 days")}) {
            try {
                PeriodFigures::forPeriod(r.agg, r.top, r.middle, r.chart, r.low, period);
                // Reached only if forPeriod returned; the catch takes only invalid_argument, so
                // any other exception type leaves the test.
                QFAIL("an unknown period was accepted");
            } catch (const std::invalid_argument &e) {
                QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Invalid time period specified"));
            }
        }
    }

    // Each row formats one raw value text for one metric name and gives the exact string expected.
    void formatter_data()
    {
        QTest::addColumn<QString>("metric");
        QTest::addColumn<QString>("valueText");
        QTest::addColumn<QString>("text");
        // Earnings texts are micro-units: the value is divided by 1,000,000 and shown with three
        // decimals and a dollar sign, so 1234567 becomes 1.234567 and rounds to 1.235$.
        QTest::newRow("earnings") << "EARNINGS" << "500000.0" << "0.500$";
        QTest::newRow("earnings rounded") << "EARNINGS" << "1234567" << "1.235$";
        // 62500 gives exactly 0.0625, and halves round away from zero: 0.063$ and, for the
        // negative, -0.063$.
        QTest::newRow("earnings exact half") << "EARNINGS" << "62500" << "0.063$";
        QTest::newRow("earnings negative half") << "EARNINGS" << "-62500.0" << "-0.063$";
        // Text that does not read as a number comes back unchanged, including the ... marker.
        QTest::newRow("earnings word") << "EARNINGS" << "abc" << "abc";
        QTest::newRow("earnings no pair") << "EARNINGS" << "..." << "...";
        // Impressions and matched requests below 1000 are rounded to a whole number with no
        // decimals.
        QTest::newRow("below a thousand") << "IMPRESSIONS" << "999.0" << "999";
        // From 1000 up the value is divided by 1000 and shown with one decimal and k: 1049 gives
        // 1.049, hence 1.0k, and 12345 gives 12.3k.
        QTest::newRow("a thousand") << "IMPRESSIONS" << "1000.0" << "1.0k";
        QTest::newRow("k rounds down") << "IMPRESSIONS" << "1049.0" << "1.0k";
        QTest::newRow("k rounds up") << "IMPRESSIONS" << "1050.0" << "1.1k";
        QTest::newRow("k with more digits") << "MATCHED REQUESTS" << "12345" << "12.3k";
        QTest::newRow("no decimals") << "MATCHED REQUESTS" << "950.4" << "950";
        // The k threshold is tested on the unrounded value: 999.5 stays in the plain branch and
        // rounds up to 1000 without a k.
        QTest::newRow("half below a thousand") << "IMPRESSIONS" << "999.5" << "1000";
        // Negative values never take the k form, however large: -1500 prints as -1500.
        QTest::newRow("negative stays whole") << "IMPRESSIONS" << "-1500" << "-1500";
        QTest::newRow("k word") << "IMPRESSIONS" << "..." << "...";
        // Show rates are fractions: multiplied by 100 and shown with three decimals and a percent
        // sign, so 0.8523 gives 85.230%.
        QTest::newRow("show rate") << "SHOW RATE" << "0.5" << "50.000%";
        QTest::newRow("show rate digits") << "SHOW RATE" << "0.8523" << "85.230%";
        // Unlike the other metrics, an unreadable show rate does not pass through; it becomes
        // 0.0000%, with four decimals.
        QTest::newRow("show rate no pair") << "SHOW RATE" << "..." << "0.0000%";
        // Clicks, and any metric name not handled above, come back exactly as given, with no
        // rounding or suffix.
        QTest::newRow("clicks unchanged") << "CLICKS" << "12.0" << "12.0";
        QTest::newRow("placeholder unchanged") << "unknown" << "" << "";
    }
    void formatter()
    {
        QFETCH(QString, metric);
        QFETCH(QString, valueText);
        QTEST(MetricFormatter(valueText).getFormattedValue(metric), "text");
    }

    void placeholderFigure()
    {
        const Figure p = Figure::placeholder();
        QCOMPARE(p.metric, QStringLiteral("unknown"));
        QCOMPARE(p.period.value_or(QString()), QStringLiteral("unknown"));
        QCOMPARE(p.value, 0.0);
        QCOMPARE(p.change, (QStringList{QString(), QString()}));
        QVERIFY(p.currentSpots.isEmpty() && p.previousSpots.isEmpty());
    }
};

QUILLET_TEST(FiguresTest)
#include "FiguresTest.moc"

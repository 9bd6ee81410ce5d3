/*
 * Tests computeBreakdown, which splits a report's decoded columns into rows by ad unit, by day or
 * by application over a day range, and compares each row and the totals with the range just
 * before. One test checks on generated data that the totals and their changes match what the
 * dashboard aggregators compute from the same columns. The others trace the small fixture report
 * by hand. They cover labels from a name map, sort order, derived rates that have no value, and
 * the empty report.
 */
#include <QTest>
#include <nlohmann/json.hpp>

#include "BreakdownFixture.h"
#include "MetricsRuns.h"
#include "TestRegistry.h"
#include "metrics/Breakdown.h"
#include "metrics/CalendarDay.h"
#include "metrics/FixedWindowTotalsAggregator.h"
#include "metrics/FourWeekSeriesAggregator.h"
#include "metrics/PeriodChangesAggregator.h"

Q_DECLARE_METATYPE(BreakdownGrouping)

namespace {

// Row keys in table order, so a whole ordering can be compared in one QCOMPARE.
QStringList breakdownKeys(const BreakdownTable &table)
{
    QStringList keys;
    for (const BreakdownRow &row : table.rows)
        keys << row.key;
    return keys;
}

const BreakdownRow &rowKeyed(const BreakdownTable &table, const QString &key)
{
    for (const BreakdownRow &row : table.rows)
        if (row.key == key)
            return row;
    // Aborts the run instead of returning, so callers can use the returned reference without
    // checking it.
    qFatal("no breakdown row keyed %s", qPrintable(key));
}

} // namespace

class BreakdownTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Whatever the grouping, the totals are the dashboard's window totals to the last bit and
    // their changes the dashboard's change pairs; the rows add up to the totals.
    void totalsAreTheDashboards_data()
    {
        QTest::addColumn<BreakdownGrouping>("grouping");
        QTest::addColumn<int>("days");
        QTest::newRow("by ad unit, 7 days") << BreakdownGrouping::AdUnit << 7;
        QTest::newRow("by day, 28 days") << BreakdownGrouping::Day << 28;
        QTest::newRow("by application, 28 days") << BreakdownGrouping::Application << 28;
    }
    void totalsAreTheDashboards()
    {
        QFETCH(BreakdownGrouping, grouping);
        QFETCH(int, days);
        const QString reference = QStringLiteral("20240310");
        const auto columns = ReportColumns::decode(MetricsRuns::generateRows(reference, 90, 4, 7));
        const int r = *CalendarDay::fromText(reference.toStdString());
        // Only the first two generated units map to the application "one"; the rest have no
        // application.
        const QHash<QString, QString> apps = {{MetricsRuns::adUnitIds(4)[0], QStringLiteral("one")},
                                              {MetricsRuns::adUnitIds(4)[1], QStringLiteral("one")}};
        // The range is days calendar days ending at R inclusive, e.g. 7 gives r - 6 through r, the
        // dashboard's last-7-days window.
        const BreakdownTable table = computeBreakdown(*columns, grouping, {r - days + 1, r}, apps);

        const PeriodChanges chart = PeriodChangesAggregator(columns).getMetrics(reference);
        const FourWeekSeries agg = FourWeekSeriesAggregator(columns).getMetrics(reference);
        const MeasureTotals &t = table.totals.current;
        using M = BreakdownMeasure;
        if (days == 7) {
            const FixedWindowTotals top = FixedWindowTotalsAggregator(columns).getMetrics(reference);
            QCOMPARE(t.earnings, top.last7DaysEarnings);
            QCOMPARE(double(t.impressions), top.last7DaysImpressions);
            QCOMPARE(double(t.clicks), top.last7DaysClicks);
            QCOMPARE(t.showRate(), top.last7DaysShowRate);
            QCOMPARE(table.totals.change(M::Earnings), chart.last7DaysEarnings);
            QCOMPARE(table.totals.change(M::Clicks), chart.last7DaysClicks);
            QCOMPARE(table.totals.change(M::ShowRate), chart.last7DaysShowRate);
        } else {
            // The dashboard aggregators give no 28-day earnings total here, so the current
            // earnings are checked against the sum of the four-week daily series.
            double earnings = 0;
            for (double e : agg.earnings)
                earnings += e;
            QCOMPARE(t.earnings, earnings); // whole micros: exact in any order
            QCOMPARE(table.totals.change(M::Earnings), chart.last28DaysEarnings);
            QCOMPARE(table.totals.change(M::Impressions), chart.last28DaysImpressions);
            QCOMPARE(table.totals.change(M::MatchedRequests), chart.last28DaysMatchedRequests);
            QCOMPARE(table.totals.change(M::ShowRate), chart.last28DaysShowRate);
        }
        // Summing the rows back up shows that no row in either range is dropped or counted twice
        // across the groups.
        MeasureTotals sum;
        qint64 previousRows = 0;
        for (const BreakdownRow &row : table.rows) {
            sum.earnings += row.current.earnings;
            sum.impressions += row.current.impressions;
            sum.rowCount += row.current.rowCount;
            previousRows += row.previous.rowCount;
        }
        QCOMPARE(sum.earnings, t.earnings);
        QCOMPARE(sum.impressions, t.impressions);
        QCOMPARE(sum.rowCount, t.rowCount);
        QCOMPARE(previousRows, table.totals.previous.rowCount);
    }

    void byAdUnit()
    {
        const auto columns = ReportColumns::decode(BreakdownFixture::rows());
        const BreakdownTable table =
            computeBreakdown(*columns, BreakdownGrouping::AdUnit, BreakdownFixture::range(), {}, BreakdownFixture::names());
        // Highest current earnings first; a named unit without rows still shows; rows outside
        // both ranges, after them or without a date count nowhere.
        QCOMPARE(breakdownKeys(table), (QStringList{"b", "a", "", "c", "z"}));
        // Unit a has two current rows, 1 March (100, 10 impressions, 1 click, show rate 0.5) and
        // 28 February (50, 10 impressions, show rate "abc"), giving 150 and 20 impressions; its
        // only previous row is 27 February with 40.
        const BreakdownRow &a = rowKeyed(table, QStringLiteral("a"));
        QCOMPARE(a.label, QStringLiteral("Banner, \"home\""));
        QCOMPARE(a.current.earnings, 150.0);
        QCOMPARE(a.current.impressions, qint64(20));
        QCOMPARE(a.current.showRate(), 0.25); // "abc" reads 0 and still counts
        QCOMPARE(a.previous.earnings, 40.0);
        // 110 is 150 - 40, and 275% is 110 / 40.
        QCOMPARE(a.change(BreakdownMeasure::Earnings), (Change{"110.0", "275.00%"}));
        // 7500 is 150 / 20 impressions * 1000; the CTR is 1 click / 20 impressions.
        QCOMPARE(a.current.ecpm(), std::optional<double>(7500));
        QCOMPARE(a.current.ctr(), std::optional<double>(0.05));
        // a has no impressions in the previous range, so eCPM has no value there and its change
        // shows only "..." with no percentage.
        QVERIFY(!a.previous.ecpm());
        QCOMPARE(a.change(BreakdownMeasure::Ecpm), (Change{"..."}));
        QVERIFY(!a.percentChange(BreakdownMeasure::Ecpm));
        QCOMPARE(rowKeyed(table, QString()).label, QStringLiteral("No ad unit"));
        // Unit c earned only 10 in the previous range, on 26 February, and nothing now, so it
        // falls by 100%.
        QCOMPARE(rowKeyed(table, QStringLiteral("c")).change(BreakdownMeasure::Earnings), (Change{"-10.0", "-100.00%"}));
        QCOMPARE(rowKeyed(table, QStringLiteral("z")).current.rowCount, qint64(0));
        // 455 is 300 + 150 + 5; the 999 rows on 24 February, 2 March and the unreadable date are
        // in neither range, and the previous 50 is a's 40 plus c's 10.
        QCOMPARE(table.totals.current.earnings, 455.0);
        QCOMPARE(table.totals.previous.earnings, 50.0);
        // Unit b sorts first with 300 earnings but 0 impressions, so its eCPM has no value and
        // prints as a dash.
        QCOMPARE(measureText(BreakdownMeasure::Ecpm, table.rows[0].current.ecpm()), QStringLiteral("\u2014"));
    }

    void byDayAndByApplication()
    {
        const auto columns = ReportColumns::decode(BreakdownFixture::rows());
        const BreakdownTable days = computeBreakdown(*columns, BreakdownGrouping::Day, BreakdownFixture::range());
        // One row per day of the range, the empty leap day too; each against the day one range
        // length earlier.
        QCOMPARE(breakdownKeys(days), (QStringList{"2024-02-28", "2024-02-29", "2024-03-01"}));
        // Each day is set against the day three days earlier: 28 February against the empty 25th,
        // the 29th against c's 10 on the 26th, 1 March's 100 + 300 + 5 against a's 40 on the 27th.
        QCOMPARE(days.rows[0].current.earnings, 50.0);
        QCOMPARE(days.rows[0].previous.rowCount, qint64(0));
        QCOMPARE(days.rows[1].current.rowCount, qint64(0));
        QCOMPARE(days.rows[1].previous.earnings, 10.0);
        QCOMPARE(days.rows[2].current.earnings, 405.0);
        QCOMPARE(days.rows[2].previous.earnings, 40.0);

        // Units a and b share App One, so their three current rows merge into 150 + 300 = 450; the
        // row without a unit stays keyed by the empty text, and z, named but not mapped, keeps its
        // own row.
        const QHash<QString, QString> apps = {{"a", "App One"}, {"b", "App One"}, {"c", "App Two"}};
        const BreakdownTable byApp = computeBreakdown(*columns, BreakdownGrouping::Application,
                                                      BreakdownFixture::range(), apps, BreakdownFixture::names());
        QCOMPARE(breakdownKeys(byApp), (QStringList{"App One", "", "App Two", "z"}));
        const BreakdownRow &one = byApp.rows[0];
        QCOMPARE(one.current.earnings, 450.0);
        QCOMPARE(one.current.rowCount, qint64(3));
        QCOMPARE(one.current.showRate(), (0.5 + 0.7 + 0.0) / 3);
        QCOMPARE(byApp.rows[3].label, QStringLiteral("Unused"));
    }

    void emptyReport()
    {
        const BreakdownTable table =
            computeBreakdown(*ReportColumns::empty(), BreakdownGrouping::Day, BreakdownFixture::range());
        // Day grouping still yields one row per day of the three-day range when there is no data.
        QCOMPARE(table.rows.size(), size_t(3));
        QCOMPARE(table.totals.current.showRate(), 0.0);
        // Zero against zero earnings gives a 0.00% change, while CTR, with no impressions on
        // either side, shows only "...".
        QCOMPARE(table.totals.change(BreakdownMeasure::Earnings), (Change{"0.0", "0.00%"}));
        QCOMPARE(table.totals.change(BreakdownMeasure::Ctr), (Change{"..."}));
    }
};

QUILLET_TEST(BreakdownTest)
#include "BreakdownTest.moc"

/*
 * Checks the date windows and change pairs of the fixed-window, period-change and day-value
 * aggregators against small JSON reports built with ReportFixture. The reference day R is the text
 * 20240301, and dates are matched as YYYYMMDD text, so each case places rows on chosen days and
 * reads which totals or pairs count them. Change pairs are two strings, the difference and its
 * percent of the previous value, and the tests pin both.
 */
#include <QTest>
#include <nlohmann/json.hpp>

#include "ReportFixture.h"
#include "TestRegistry.h"
#include "metrics/PeriodChangesAggregator.h"
#include "metrics/DayValuesAggregator.h"
#include "metrics/FixedWindowTotalsAggregator.h"

using ReportFixture::daysBefore;
using ReportFixture::row;

namespace {

using ReportFixture::reference;

} // namespace

class PeriodComparisonTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One row with CLICKS 5 dated R - n; a window pair's difference shows which side it is on.
    void windowBoundaries_data()
    {
        // Totals: today is R, yesterday R-1, last 7 days R-6 to R, last 30 days R-29 to R; pairs:
        // 7-day R-6 to R against R-13 to R-7, 28-day R-27 to R against R-55 to R-28, and yesterday
        // R-1 against R-7.
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("today");
        QTest::addColumn<double>("yesterday");
        QTest::addColumn<double>("last7");
        QTest::addColumn<double>("last30");
        QTest::addColumn<QString>("pair7");
        QTest::addColumn<QString>("pair28");
        QTest::addColumn<QString>("pairYesterday");
        // A row after R counts in no window at all.
        QTest::newRow("after R") << -1 << 0.0 << 0.0 << 0.0 << 0.0 << "0.0" << "0.0" << "0.0";
        QTest::newRow("R") << 0 << 5.0 << 0.0 << 5.0 << 5.0 << "5.0" << "5.0" << "0.0";
        QTest::newRow("R-1") << 1 << 0.0 << 5.0 << 5.0 << 5.0 << "5.0" << "5.0" << "5.0";
        QTest::newRow("R-6") << 6 << 0.0 << 0.0 << 5.0 << 5.0 << "5.0" << "5.0" << "0.0";
        QTest::newRow("R-7") << 7 << 0.0 << 0.0 << 0.0 << 5.0 << "-5.0" << "5.0" << "-5.0";
        QTest::newRow("R-13") << 13 << 0.0 << 0.0 << 0.0 << 5.0 << "-5.0" << "5.0" << "0.0";
        QTest::newRow("R-14") << 14 << 0.0 << 0.0 << 0.0 << 5.0 << "0.0" << "5.0" << "0.0";
        QTest::newRow("R-27") << 27 << 0.0 << 0.0 << 0.0 << 5.0 << "0.0" << "5.0" << "0.0";
        // R-28 and R-29 still fall in the 30-day total but already on the previous side of the
        // 28-day pair, since the two windows differ in length.
        QTest::newRow("R-28") << 28 << 0.0 << 0.0 << 0.0 << 5.0 << "0.0" << "-5.0" << "0.0";
        QTest::newRow("R-29") << 29 << 0.0 << 0.0 << 0.0 << 5.0 << "0.0" << "-5.0" << "0.0";
        QTest::newRow("R-30") << 30 << 0.0 << 0.0 << 0.0 << 0.0 << "0.0" << "-5.0" << "0.0";
        QTest::newRow("R-55") << 55 << 0.0 << 0.0 << 0.0 << 0.0 << "0.0" << "-5.0" << "0.0";
        QTest::newRow("R-56") << 56 << 0.0 << 0.0 << 0.0 << 0.0 << "0.0" << "0.0" << "0.0";
    }
    void windowBoundaries()
    {
        QFETCH(int, n);
        const Json rows = Json::array({row(daysBefore(reference.toStdString(), n), {{"CLICKS", 5}})});
        const FixedWindowTotals top = FixedWindowTotalsAggregator(rows).getMetrics(reference);
        QTEST(top.todayClicks, "today");
        QTEST(top.yesterdayClicks, "yesterday");
        QTEST(top.last7DaysClicks, "last7");
        QTEST(top.last30DaysClicks, "last30");
        const PeriodChanges chart = PeriodChangesAggregator(rows).getMetrics(reference);
        QTEST(chart.last7DaysClicks.first(), "pair7");
        QTEST(chart.last28DaysClicks.first(), "pair28");
        QTEST(chart.yesterdayClicks.first(), "pairYesterday");
    }

    void monthWindows_data()
    {
        QTest::addColumn<QString>("referenceDate");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("thisMonth");
        QTest::addColumn<bool>("lastMonth");
        // This month is the calendar month of the reference date, later days included; last month
        // is the month before, wrapping from January into December of the previous year.
        QTest::newRow("March: first") << "20240301" << "20240301" << true << false;
        QTest::newRow("March: later in the month") << "20240301" << "20240331" << true << false;
        QTest::newRow("March: leap day") << "20240301" << "20240229" << false << true;
        QTest::newRow("March: 1 February") << "20240301" << "20240201" << false << true;
        QTest::newRow("March: January") << "20240301" << "20240131" << false << false;
        QTest::newRow("March: last year's March") << "20240301" << "20230315" << false << false;
        QTest::newRow("January: 31 December") << "20240115" << "20231231" << false << true;
        QTest::newRow("January: 1 December") << "20240115" << "20231201" << false << true;
        QTest::newRow("January: December two years back") << "20240115" << "20221215" << false << false;
        QTest::newRow("January: 1 January") << "20240115" << "20240101" << true << false;
    }
    void monthWindows()
    {
        QFETCH(QString, referenceDate);
        QFETCH(QString, date);
        QFETCH(bool, thisMonth);
        QFETCH(bool, lastMonth);
        const Json rows = Json::array({row(date.toStdString(), {{"ESTIMATED_EARNINGS", 7}})});
        const FixedWindowTotals top = FixedWindowTotalsAggregator(rows).getMetrics(referenceDate);
        QCOMPARE(top.thisMonthEarnings, thisMonth ? 7.0 : 0.0);
        QCOMPARE(top.lastMonthEarnings, lastMonth ? 7.0 : 0.0);
    }

    void todayMatchesTheDateText()
    {
        // The integer 20240301 has the same text as R; a dashed date has not.
        const Json rows = ReportFixture::parse(QStringLiteral(
            R"([{"DATE": 20240301, "CLICKS": 2}, {"DATE": "2024-03-01", "CLICKS": 4}, {"DATE": "20240301", "CLICKS": 8}])"));
        // Only the integer and the undashed string match, so 2 + 8 clicks are counted and the
        // dashed row's 4 is not.
        QCOMPARE(FixedWindowTotalsAggregator(rows).getMetrics(reference).todayClicks, 10.0);
    }

    void changePairs_data()
    {
        QTest::addColumn<double>("current");
        QTest::addColumn<double>("previous");
        QTest::addColumn<QStringList>("pair");
        // The percent is the difference over the previous value, with two decimals: 3 / 12 =
        // 25.00%, and 1 against 3 gives -2 / 3 = -66.67%.
        QTest::newRow("rise") << 15.0 << 12.0 << QStringList{"3.0", "25.00%"};
        QTest::newRow("fall") << 9.0 << 12.0 << QStringList{"-3.0", "-25.00%"};
        // A zero previous value gives 0.00% instead of dividing by zero, whatever the difference.
        QTest::newRow("nothing before") << 5.0 << 0.0 << QStringList{"5.0", "0.00%"};
        QTest::newRow("nothing at all") << 0.0 << 0.0 << QStringList{"0.0", "0.00%"};
        QTest::newRow("percent rounds") << 1.0 << 3.0 << QStringList{"-2.0", "-66.67%"};
        QTest::newRow("fraction difference") << 0.625 << 0.5 << QStringList{"0.125", "25.00%"};
        // The difference text follows NumberText's shortest form, so a huge difference switches to
        // exponent notation.
        QTest::newRow("huge difference") << 1e21 << 0.0 << QStringList{"1e+21", "0.00%"};
    }
    void changePairs()
    {
        QFETCH(double, current);
        QFETCH(double, previous);
        QTEST(PeriodChangesAggregator::changeOf(current, previous), "pair");
    }

    void calculateMetricChangeReducesByName()
    {
        const Json rows = ReportFixture::parse(QStringLiteral(
            R"([{"CLICKS": 10, "SHOW_RATE": 0.5}, {"CLICKS": 5, "SHOW_RATE": 0.75}, {"CLICKS": 12, "SHOW_RATE": "0.5"}])"));
        // Rows are pointers into the parsed array, and the name chooses how they are reduced:
        // Clicks are summed (10 + 5 = 15 against 12) and ShowRate averaged ((0.5 + 0.75) / 2 =
        // 0.625 against 0.5), with the string 0.5 read as its number.
        const PeriodChangesAggregator::Rows current = {&rows[0], &rows[1]}, previous = {&rows[2]};
        QCOMPARE(PeriodChangesAggregator::calculateMetricChange(current, previous, "Clicks"),
                 (QStringList{"3.0", "25.00%"}));
        QCOMPARE(PeriodChangesAggregator::calculateMetricChange(current, previous, "ShowRate"),
                 (QStringList{"0.125", "25.00%"}));
        // Two empty lists give a zero average instead of a division by zero.
        QCOMPARE(PeriodChangesAggregator::calculateMetricChange({}, {}, "ShowRate"),
                 (QStringList{"0.0", "0.00%"}));
    }

    void latestRowsPair_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QStringList>("pair");
        // The pair sorts rows by DATE, newest first, compares the first two as integers and writes
        // the difference with no .0: 10 - 8 = 2, 2 / 8 = 25.00%.
        QTest::newRow("newer minus older") << R"([{"DATE": "20240301", "CLICKS": 10}, {"DATE": "20240229", "CLICKS": 8}])"
                                           << QStringList{"2", "25.00%"};
        QTest::newRow("list order does not matter")
            << R"([{"DATE": "20240229", "CLICKS": 8}, {"DATE": "20240301", "CLICKS": 10}])" << QStringList{"2", "25.00%"};
        // Equal dates keep their list order, so the first 20240301 row (3) is taken as newer than
        // the second (4): 3 - 4 = -1, -1 / 4 = -25.00%.
        QTest::newRow("same day keeps list order")
            << R"([{"DATE": "20240301", "CLICKS": 3}, {"DATE": "20240301", "CLICKS": 4}, {"DATE": "20240228", "CLICKS": 9}])"
            << QStringList{"-1", "-25.00%"};
        QTest::newRow("only the two newest")
            << R"([{"DATE": "20240220", "CLICKS": 1}, {"DATE": "20240301", "CLICKS": 6}, {"DATE": "20240225", "CLICKS": 3}])"
            << QStringList{"3", "100.00%"};
        // A row with no DATE goes after every dated row, so it is not one of the two compared.
        QTest::newRow("a row without DATE sorts last")
            << R"([{"CLICKS": 100}, {"DATE": "20240301", "CLICKS": 6}, {"DATE": "20240225", "CLICKS": 3}])"
            << QStringList{"3", "100.00%"};
        // Values are read as integers: 2.5 is not one and counts as 0, while the text 12 reads as
        // 12.
        QTest::newRow("fraction reads 0") << R"([{"DATE": "20240301", "CLICKS": 2.5}, {"DATE": "20240229", "CLICKS": 8}])"
                                          << QStringList{"-8", "-100.00%"};
        QTest::newRow("text integer") << R"([{"DATE": "20240301", "CLICKS": "12"}, {"DATE": "20240229", "CLICKS": 0}])"
                                      << QStringList{"12", "0.00%"};
        // With fewer than two rows there is no pair, and the result is the single marker ....
        QTest::newRow("one row") << R"([{"DATE": "20240301", "CLICKS": 10}])" << QStringList{"..."};
        QTest::newRow("no rows") << "[]" << QStringList{"..."};
    }
    void latestRowsPair()
    {
        QFETCH(QString, rows);
        const Json list = ReportFixture::parse(rows);
        PeriodChangesAggregator aggregator(list);
        QTEST(aggregator.compareDates("CLICKS"), "pair");
        // getMetrics' today pair must equal the latest-rows pair that compareDates gives for the
        // same rows.
        QTEST(aggregator.getMetrics(reference).todayClicks, "pair");
    }

    void compareMetricNeverOverflows()
    {
        // max minus -1 is one more than qint64 can hold; the exact 2^63 text shows the difference
        // is taken without wrapping.
        const Json a = std::numeric_limits<qint64>::max(), b = -1;
        QCOMPARE(PeriodChangesAggregator::compareMetric("CLICKS", &a, &b).first(),
                 QStringLiteral("9223372036854775808"));
    }

    void adUnitFiltersPeriodsOnly()
    {
        // Two units on four days: u1 with 10 on R-1 and 4 on R-7, u2 with 100 on R and 1000 on
        // R-7.
        const Json rows = ReportFixture::parse(QStringLiteral(R"([
            {"DATE": "20240229", "AD_UNIT": "u1", "CLICKS": 10},
            {"DATE": "20240223", "AD_UNIT": "u1", "CLICKS": 4},
            {"DATE": "20240301", "AD_UNIT": "u2", "CLICKS": 100},
            {"DATE": "20240223", "AD_UNIT": "u2", "CLICKS": 1000}])"));
        PeriodChangesAggregator aggregator(rows);
        const PeriodChanges whole = aggregator.getMetrics(reference);
        const PeriodChanges u1 = aggregator.getMetrics(reference, QStringLiteral("u1"));
        // A unit with no rows gives zero totals, and so 0.0 and 0.00%.
        const PeriodChanges none = aggregator.getMetrics(reference, QStringLiteral("u3"));
        // Unfiltered, the 7-day pair sums 100 + 10 = 110 against 4 + 1000 = 1004, giving -894 and
        // -894 / 1004 = -89.04%; for u1 alone it is 10 against 4.
        QCOMPARE(whole.last7DaysClicks, (QStringList{"-894.0", "-89.04%"}));
        QCOMPARE(u1.last7DaysClicks, (QStringList{"6.0", "150.00%"}));
        QCOMPARE(u1.yesterdayClicks, (QStringList{"6.0", "150.00%"}));
        QCOMPARE(none.last28DaysClicks, (QStringList{"0.0", "0.00%"}));
        // The latest-rows pair compares the newest rows of every unit.
        QCOMPARE(u1.todayClicks, (QStringList{"90", "900.00%"}));
        QCOMPARE(none.todayClicks, u1.todayClicks);
        // Asking again, in any order, gives the same answers.
        QCOMPARE(aggregator.getMetrics(reference, QStringLiteral("u1")).last7DaysClicks, u1.last7DaysClicks);
        QCOMPARE(aggregator.getMetrics(reference).last7DaysClicks, whole.last7DaysClicks);
        // Moving R a week on to 20240308 puts u1's 10 clicks in the previous week and nothing in
        // the current one: -10, -100.00%.
        QCOMPARE(aggregator.getMetrics(QStringLiteral("20240308"), QStringLiteral("u1")).last7DaysClicks,
                 (QStringList{"-10.0", "-100.00%"}));
    }

    void dayLists()
    {
        const Json rows = ReportFixture::parse(QStringLiteral(R"([
            {"DATE": "20240301", "CLICKS": 1, "SHOW_RATE": 0.5},
            {"DATE": "20240223", "CLICKS": 7},
            {"DATE": "20240301", "CLICKS": 2, "SHOW_RATE": "abc"},
            {"DATE": "20240301", "CLICKS": 3}])"));
        DayValuesAggregator aggregator(rows);
        const DayValues m = aggregator.getMetrics(reference);
        // Today's rows are listed in reverse of their array order: clicks 1, 2, 3 appear as 3, 2,
        // 1, and the show rates missing, abc and 0.5 become 0, 0, 0.5.
        QCOMPARE(m.todayClicks, (std::vector<double>{3, 2, 1}));
        QCOMPARE(m.todayShowRate, (std::vector<double>{0, 0, 0.5}));
        // A day with no rows yields one zero rather than an empty list, as does an empty report;
        // 20240223 is R-7 and so fills the last-week list.
        QCOMPARE(m.yesterdayClicks, std::vector<double>{0});
        QCOMPARE(m.lastWeekClicks, std::vector<double>{7});
        // An unknown field still yields one entry per row of the day, each 0.
        QCOMPARE(aggregator.compareDatesChart("OTHER", reference), (std::vector<double>{0, 0, 0}));
        QCOMPARE(DayValuesAggregator(Json::array()).getMetrics(reference).todayEarnings,
                 std::vector<double>{0});
    }

    // getTheDay steps back n days in YYYYMMDD form, crossing month ends, leap days and year ends;
    // text in any other layout gives an empty string.
    void getTheDay_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("result");
        QTest::newRow("into a leap day") << "20240301" << 1 << "20240229";
        QTest::newRow("into last year") << "20240101" << 1 << "20231231";
        QTest::newRow("a week") << "20240308" << 7 << "20240301";
        QTest::newRow("no change") << "20240308" << 0 << "20240308";
        QTest::newRow("not a date") << "2024-03-08" << 1 << "";
    }
    void getTheDay()
    {
        QFETCH(QString, day);
        QFETCH(int, n);
        QTEST(::getTheDay(day, n), "result");
    }
};

QUILLET_TEST(PeriodComparisonTest)
#include "PeriodComparisonTest.moc"

/*
 * Tests the per-day series aggregators and calendar-day parsing on small hand-made report rows,
 * with R the fixture's reference day. The four-week aggregator yields 28-element series for the
 * days up to R and for the 28 days before them. The week aggregator yields 7-element series, and
 * the fixed-window aggregator yields totals. The cases place rows at known offsets from R and
 * check which element each lands in. Other cases cover how cell values and DATE texts are read,
 * that rows grouped by day keep list order, and that local time-zone changes do not move days.
 */
#include <QTest>
#include <ctime>
#include <nlohmann/json.hpp>

#include "ReportFixture.h"
#include "TestRegistry.h"
#include "metrics/FourWeekSeriesAggregator.h"
#include "metrics/CalendarDay.h"
#include "metrics/WeekSeriesAggregator.h"
#include "metrics/FixedWindowTotalsAggregator.h"

using ReportFixture::daysBefore;
using ReportFixture::row;

namespace {

using ReportFixture::reference;

// Gathers the ten current and previous series so one loop can check all of them, whichever
// aggregator produced them.
std::vector<std::vector<double>> allSeries(const TenDaySeries &m)
{
    return {m.earnings,         m.impressions,         m.clicks,         m.matchedRequests,         m.showRate,
            m.previousEarnings, m.previousImpressions, m.previousClicks, m.previousMatchedRequests, m.previousShowRate};
}

// The position of the single non-zero element, or -1 when all are zero.
int positionOf(const std::vector<double> &series)
{
    // -1 until a non-zero element is seen; a second one turns the result into -2, so a row counted
    // twice never passes as a single position.
    int found = -1;
    for (size_t i = 0; i < series.size(); ++i)
        if (series[i] != 0)
            found = found == -1 ? int(i) : -2;
    return found;
}

} // namespace

class DaySeriesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void noRowsGiveZeroSeries_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::newRow("empty list") << "[]";
        QTest::newRow("not a list") << "{\"DATE\": \"20240301\"}";
        QTest::newRow("rows that are no objects") << "[1, \"x\", null]";
    }
    void noRowsGiveZeroSeries()
    {
        QFETCH(QString, rows);
        // Input that is no list, or holds no objects, must be accepted and read like an empty
        // report.
        const Json list = ReportFixture::parse(rows);
        for (const auto &s : allSeries(FourWeekSeriesAggregator(list).getMetrics(reference)))
            QCOMPARE(s, std::vector<double>(28, 0.0));
        for (const auto &s : allSeries(WeekSeriesAggregator(list).getMetrics(reference)))
            QCOMPARE(s, std::vector<double>(7, 0.0));
    }

    void sumsAndMeanPerDay_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<double>("clicks");
        QTest::addColumn<double>("showRate");
        QTest::newRow("sum and mean") << "{\"CLICKS\": 3, \"SHOW_RATE\": 0.5}" << "{\"CLICKS\": 4, \"SHOW_RATE\": 0.7}"
                                      << 7.0 << 0.6;
        QTest::newRow("texts read as numbers") << "{\"CLICKS\": \"3\", \"SHOW_RATE\": \"0.5\"}"
                                               << "{\"CLICKS\": \" 4 \", \"SHOW_RATE\": \"7e-1\"}" << 7.0 << 0.6;
        // "abc" adds 0 to clicks and show rate but still counts as a row for the mean: (0 + 0.9) /
        // 2 = 0.45.
        QTest::newRow("unreadable adds 0, still divides") << "{\"CLICKS\": \"abc\", \"SHOW_RATE\": \"abc\"}"
                                                          << "{\"CLICKS\": 4, \"SHOW_RATE\": 0.9}" << 4.0 << 0.45;
        QTest::newRow("missing and null count 0") << "{\"SHOW_RATE\": null}" << "{\"CLICKS\": 4, \"SHOW_RATE\": 0.9}"
                                                  << 4.0 << 0.45;
        // 3.0 counts as 3 while the boolean true adds nothing; with no SHOW_RATE on either row the
        // mean is 0.
        QTest::newRow("a whole real") << "{\"CLICKS\": 3.0}" << "{\"CLICKS\": true}" << 3.0 << 0.0;
    }
    void sumsAndMeanPerDay()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(double, clicks);
        QFETCH(double, showRate);
        // R - 3 is element 24 of the 28-day series (27 - 3) and element 3 of the week series (6 -
        // 3).
        const std::string day = daysBefore(reference.toStdString(), 3);
        const Json rows = Json::array({row(day, ReportFixture::parse(first)), row(day, ReportFixture::parse(second))});

        const FourWeekSeries agg = FourWeekSeriesAggregator(rows).getMetrics(reference);
        QCOMPARE(agg.clicks[24], clicks);
        QCOMPARE(agg.showRate[24], showRate);
        const WeekSeries low = WeekSeriesAggregator(rows).getMetrics(reference);
        QCOMPARE(low.clicks[3], clicks);
        QCOMPARE(low.showRate[3], showRate);
        // Both rows also fall in the last seven days, so the fixed-window totals see the same sum
        // and mean.
        const FixedWindowTotals top = FixedWindowTotalsAggregator(rows).getMetrics(reference);
        QCOMPARE(top.last7DaysClicks, clicks);
        QCOMPARE(top.last7DaysShowRate, showRate);
    }

    // Where one row dated R - n lands: -1 means in no element of that series.
    void windowBoundaries_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("current28");
        QTest::addColumn<int>("previous28");
        QTest::addColumn<int>("current7");
        QTest::addColumn<int>("previous7");
        // Current series end at R in their last element, so a row at R - n sits at 27 - n or 6 -
        // n; the previous series do the same one window earlier, at 55 - n and 13 - n.
        QTest::newRow("R") << 0 << 27 << -1 << 6 << -1;
        QTest::newRow("R-6") << 6 << 21 << -1 << 0 << -1;
        QTest::newRow("R-7") << 7 << 20 << -1 << -1 << 6;
        QTest::newRow("R-13") << 13 << 14 << -1 << -1 << 0;
        // R - 14 is past both seven-day windows but still inside the current 28 days.
        QTest::newRow("R-14") << 14 << 13 << -1 << -1 << -1;
        QTest::newRow("R-27") << 27 << 0 << -1 << -1 << -1;
        QTest::newRow("R-28") << 28 << -1 << 27 << -1 << -1;
        QTest::newRow("R-55") << 55 << -1 << 0 << -1 << -1;
        QTest::newRow("R-56") << 56 << -1 << -1 << -1 << -1;
        // n = -1 asks daysBefore for the day after R, which no series covers.
        QTest::newRow("after R") << -1 << -1 << -1 << -1 << -1;
    }
    void windowBoundaries()
    {
        QFETCH(int, n);
        QFETCH(int, current28);
        QFETCH(int, previous28);
        QFETCH(int, current7);
        QFETCH(int, previous7);
        const Json rows = Json::array({row(daysBefore(reference.toStdString(), n), {{"ESTIMATED_EARNINGS", 5}})});
        const FourWeekSeries agg = FourWeekSeriesAggregator(rows).getMetrics(reference);
        QCOMPARE(positionOf(agg.earnings), current28);
        QCOMPARE(positionOf(agg.previousEarnings), previous28);
        const WeekSeries low = WeekSeriesAggregator(rows).getMetrics(reference);
        QCOMPARE(positionOf(low.earnings), current7);
        QCOMPARE(positionOf(low.previousEarnings), previous7);
        // The per-column operation agrees with the one-pass result.
        WeekSeriesAggregator lowAggregator(rows);
        // Called with 7 as its second argument for the earnings column, the per-column chart must
        // match the previous-week series from getMetrics.
        QCOMPARE(lowAggregator._generate7DaysDataChart(*CalendarDay::fromText(reference.toStdString()), 7,
                                                       "ESTIMATED_EARNINGS"),
                 low.previousEarnings);
    }

    void calendarCrossings_data()
    {
        QTest::addColumn<QString>("referenceDate");
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("current7");
        // With R on 1 March 2024 the leap day is R - 1, element 5, and 28 February becomes R - 2.
        QTest::newRow("leap day before 1 March") << "20240301" << "20240229" << 5;
        QTest::newRow("28 February in a leap year") << "20240301" << "20240228" << 4;
        // In 2023, 28 February is directly before 1 March.
        QTest::newRow("no leap day in 2023") << "20230301" << "20230228" << 5;
        // 31 December is two days before 2 January across the year change.
        QTest::newRow("year end") << "20240102" << "20231231" << 4;
        QTest::newRow("leap day itself") << "20240229" << "20240229" << 6;
    }
    void calendarCrossings()
    {
        QFETCH(QString, referenceDate);
        QFETCH(QString, date);
        const Json rows = Json::array({row(date.toStdString(), {{"CLICKS", 1}})});
        QTEST(positionOf(WeekSeriesAggregator(rows).getMetrics(referenceDate).clicks), "current7");
    }

    void unreadableDatesCountNowhere_data()
    {
        QTest::addColumn<QString>("rowJson");
        QTest::addColumn<bool>("counts");
        QTest::newRow("dashed date") << "{\"DATE\": \"2024-03-01\", \"CLICKS\": 1}" << false;
        QTest::newRow("no such day") << "{\"DATE\": \"20230229\", \"CLICKS\": 1}" << false;
        QTest::newRow("seven digits") << "{\"DATE\": \"2024031\", \"CLICKS\": 1}" << false;
        QTest::newRow("no DATE") << "{\"CLICKS\": 1}" << false;
        QTest::newRow("null DATE") << "{\"DATE\": null, \"CLICKS\": 1}" << false;
        QTest::newRow("real DATE") << "{\"DATE\": 20240301.0, \"CLICKS\": 1}" << false;
        // An integer DATE is read as its digits, while a real such as 20240301.0 is not.
        QTest::newRow("integer DATE reads as its text") << "{\"DATE\": 20240301, \"CLICKS\": 1}" << true;
    }
    void unreadableDatesCountNowhere()
    {
        QFETCH(QString, rowJson);
        QFETCH(bool, counts);
        const Json rows = Json::array({ReportFixture::parse(rowJson)});
        // Elements 27 and 6 are day R in the two series; counts tells whether the row must land
        // there.
        QCOMPARE(FourWeekSeriesAggregator(rows).getMetrics(reference).clicks[27], counts ? 1.0 : 0.0);
        QCOMPARE(WeekSeriesAggregator(rows).getMetrics(reference).clicks[6], counts ? 1.0 : 0.0);
    }

    void mapByDateKeepsListOrder()
    {
        const Json rows = Json::array({row("20240301", {{"CLICKS", 1}}), row("20240229", {{"CLICKS", 2}}),
                                        row("20240301", {{"CLICKS", 3}}), row("bad", {{"CLICKS", 4}})});
        // Rows are grouped by parsed day as pointers into rows, so rows must outlive byDay; the
        // "bad" row gets no entry.
        const auto byDay = FourWeekSeriesAggregator::_mapDataByDate(rows);
        QCOMPARE(byDay.size(), size_t(2));
        const auto &march = byDay.at(*CalendarDay::fromText("20240301"));
        QCOMPARE(march.size(), size_t(2));
        // Pointer identity shows that the entries refer to the list's own rows in list order, not
        // to copies.
        QVERIFY(march[0] == &rows[0]);
        QVERIFY(march[1] == &rows[2]);
    }

    // Days are calendar days: a clock change inside the windows shifts nothing.
    void daylightSavingChangesShiftNothing_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("referenceDate");
        QTest::newRow("spring forward, Berlin") << QByteArray("Europe/Berlin") << "20240410";
        QTest::newRow("fall back, New York") << QByteArray("America/New_York") << "20241120";
        QTest::newRow("southern autumn, Sydney") << QByteArray("Australia/Sydney") << "20240415";
    }
    void daylightSavingChangesShiftNothing()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, referenceDate);
        // The old TZ value and whether it existed are saved so the guard restores the environment
        // exactly, even when a failed comparison returns early.
        const QByteArray previousZone = qgetenv("TZ");
        const bool hadZone = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", zone);
        // tzset makes the C library reread TZ so local-time conversions use the new zone.
        tzset();
        const auto restore = qScopeGuard([&] {
            if (hadZone)
                qputenv("TZ", previousZone);
            else
                qunsetenv("TZ");
            tzset();
        });

        Json rows = Json::array();
        // One row with one click on each of the 60 days up to R covers both 28-day windows and the
        // 30-day total, so every element must be exactly 1: a day doubled or skipped by the clock
        // change would show as 2 or 0.
        for (int n = 0; n < 60; ++n)
            rows.push_back(row(daysBefore(referenceDate.toStdString(), n), {{"CLICKS", 1}}));
        const FourWeekSeries agg = FourWeekSeriesAggregator(rows).getMetrics(referenceDate);
        QCOMPARE(agg.clicks, std::vector<double>(28, 1.0));
        QCOMPARE(agg.previousClicks, std::vector<double>(28, 1.0));
        const WeekSeries low = WeekSeriesAggregator(rows).getMetrics(referenceDate);
        QCOMPARE(low.clicks, std::vector<double>(7, 1.0));
        QCOMPARE(low.previousClicks, std::vector<double>(7, 1.0));
        const FixedWindowTotals top = FixedWindowTotalsAggregator(rows).getMetrics(referenceDate);
        QCOMPARE(top.last7DaysClicks, 7.0);
        // 30 because the 30-day window holds one row for each of its days.
        QCOMPARE(top.last30DaysClicks, 30.0);
    }

    void calendarDayTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("leap day") << "20240229" << true;
        // 2100 is divisible by 100 but not by 400, so it has no 29 February; 2000 is divisible by
        // 400.
        QTest::newRow("century not leap") << "21000229" << false;
        QTest::newRow("400-year leap") << "20000229" << true;
        QTest::newRow("month 13") << "20241301" << false;
        QTest::newRow("day 0") << "20240100" << false;
        QTest::newRow("31 April") << "20240431" << false;
        // Only exactly eight digits are accepted; a sign or a ninth digit is rejected.
        QTest::newRow("sign") << "+2024031" << false;
        QTest::newRow("nine digits") << "202403011" << false;
    }
    void calendarDayTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const auto day = CalendarDay::fromText(text.toStdString());
        QCOMPARE(day.has_value(), valid);
        if (valid)
            QCOMPARE(QString::fromStdString(CalendarDay::toText(*day)), text);
    }
};

QUILLET_TEST(DaySeriesTest)
#include "DaySeriesTest.moc"

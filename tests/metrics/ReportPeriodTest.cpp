/*
 * Tests date ranges and derived metrics. rangeOf turns a preset choice and today into a DayRange,
 * and freeRange normalises a hand-picked span against today. DayRange::previous gives the
 * comparison span: the same length, ending the day before. dayFromText and isoDayText convert
 * between text and day numbers, and rangeText formats a span for display. DerivedMetrics turns
 * sums into eCPM, CTR and earnings per click, giving no value where the division cannot produce a
 * finite number.
 */
#include <QTest>

#include "TestRegistry.h"
#include "metrics/DerivedMetrics.h"
#include "metrics/ReportPeriod.h"

Q_DECLARE_METATYPE(PeriodChoice)

namespace {

// Dereferences the optional without a check, so callers pass only valid ISO dates.
int isoDay(const char *text)
{
    return *dayFromText(QString::fromLatin1(text));
}

} // namespace

// Period arithmetic over month, year and leap-day ends, and the derived metrics' edge cases.
class ReportPeriodTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choiceRanges_data()
    {
        QTest::addColumn<QString>("today");
        QTest::addColumn<PeriodChoice>("choice");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("previousFirst");
        QTest::addColumn<QString>("previousLast");
        using P = PeriodChoice;
        QTest::newRow("today") << "2026-12-16" << P::Today << "2026-12-16" << "2026-12-16" << "2026-12-15" << "2026-12-15";
        QTest::newRow("yesterday is a leap day") << "2024-03-01" << P::Yesterday << "2024-02-29" << "2024-02-29"
                                                 << "2024-02-28" << "2024-02-28";
        QTest::newRow("7 days over a leap day") << "2024-03-01" << P::Last7Days << "2024-02-24" << "2024-03-01"
                                                << "2024-02-17" << "2024-02-23";
        QTest::newRow("28 days over a year end") << "2025-01-01" << P::Last28Days << "2024-12-05" << "2025-01-01"
                                                 << "2024-11-07" << "2024-12-04";
        // This month on the 16th is 16 days long, so the previous span is the 16 days ending
        // 2026-11-30, not the whole of November.
        QTest::newRow("this month so far") << "2026-12-16" << P::ThisMonth << "2026-12-01" << "2026-12-16"
                                           << "2026-11-15" << "2026-11-30";
        QTest::newRow("this month on its first day") << "2024-03-01" << P::ThisMonth << "2024-03-01" << "2024-03-01"
                                                     << "2024-02-29" << "2024-02-29";
        // Last month is the calendar month, and its previous span matches that length, so a 29-day
        // February pairs with 2024-01-03 to 2024-01-31.
        QTest::newRow("last month, a leap February") << "2024-03-01" << P::LastMonth << "2024-02-01" << "2024-02-29"
                                                     << "2024-01-03" << "2024-01-31";
        QTest::newRow("last month, a plain February") << "2023-03-31" << P::LastMonth << "2023-02-01"
                                                      << "2023-02-28" << "2023-01-04" << "2023-01-31";
        // December has 31 days, so the previous span reaches back past November 1 to 2024-10-31.
        QTest::newRow("last month over a year end") << "2025-01-01" << P::LastMonth << "2024-12-01" << "2024-12-31"
                                                    << "2024-10-31" << "2024-11-30";
        QTest::newRow("custom starts as 28 days") << "2025-01-01" << P::Custom << "2024-12-05" << "2025-01-01"
                                                  << "2024-11-07" << "2024-12-04";
    }
    void choiceRanges()
    {
        QFETCH(QString, today);
        QFETCH(PeriodChoice, choice);
        const DayRange range = rangeOf(choice, *dayFromText(today));
        QTEST(isoDayText(range.first), "first");
        QTEST(isoDayText(range.last), "last");
        QTEST(isoDayText(range.previous().first), "previousFirst");
        QTEST(isoDayText(range.previous().last), "previousLast");
        // Checked for every row: the comparison span never differs in length from the chosen span.
        QCOMPARE(range.previous().length(), range.length());
    }

    void freeRanges_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("previousFirst");
        QTest::addColumn<QString>("previousLast");
        // Today is 2026-12-16 in every row.
        QTest::newRow("across a year end") << "2025-12-20" << "2026-01-10" << "2025-12-20" << "2026-01-10"
                                           << "2025-11-28" << "2025-12-19";
        // Bounds given in reverse are swapped, not rejected.
        QTest::newRow("given backwards") << "2026-01-10" << "2025-12-20" << "2025-12-20" << "2026-01-10" << "2025-11-28"
                                         << "2025-12-19";
        QTest::newRow("over a leap day") << "2024-02-28" << "2024-03-01" << "2024-02-28" << "2024-03-01" << "2024-02-25"
                                         << "2024-02-27";
        QTest::newRow("one day") << "2026-03-01" << "2026-03-01" << "2026-03-01" << "2026-03-01" << "2026-02-28"
                                 << "2026-02-28";
        // The end is cut back to today, and the previous span follows the shortened 7-day length.
        QTest::newRow("ends after today") << "2026-12-10" << "2026-12-30" << "2026-12-10" << "2026-12-16"
                                          << "2026-12-03" << "2026-12-09";
        // A span lying entirely in the future collapses to the single day today.
        QTest::newRow("wholly after today") << "2027-01-01" << "2027-01-05" << "2026-12-16" << "2026-12-16"
                                            << "2026-12-15" << "2026-12-15";
        // A span over ten years keeps its end and moves its start to ten years before that end;
        // the previous span then covers the ten years before.
        QTest::newRow("longer than ten years") << "2000-01-01" << "2026-12-16" << "2016-12-16" << "2026-12-16"
                                               << "2006-12-16" << "2016-12-15";
    }
    void freeRanges()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        const DayRange range = freeRange(*dayFromText(from), *dayFromText(to), isoDay("2026-12-16"));
        QTEST(isoDayText(range.first), "first");
        QTEST(isoDayText(range.last), "last");
        QTEST(isoDayText(range.previous().first), "previousFirst");
        QTEST(isoDayText(range.previous().last), "previousLast");
    }

    void dayTexts()
    {
        // The compact yyyyMMdd form and the ISO form parse to the same day.
        QCOMPARE(dayFromText(u"20261216"), dayFromText(u"2026-12-16"));
        QVERIFY(dayFromText(u"2026-12-16").has_value());
        // Rejected: 29 February in a non-leap year, other separators, unpadded fields, day-first
        // order and empty text.
        for (const char *bad : {"2026-02-29", "2026/12/16", "2026-1-16", "16-12-2026", ""})
            QVERIFY2(!dayFromText(QString::fromLatin1(bad)), bad);
        QCOMPARE(isoDayText(isoDay("2024-02-29")), QStringLiteral("2024-02-29"));
        // A span prints as two ISO dates joined by an en dash, and a one-day span prints its date
        // once.
        QCOMPARE(rangeText({isoDay("2025-12-20"), isoDay("2026-01-10")}), QStringLiteral("2025-12-20 \u2013 2026-01-10"));
        QCOMPARE(rangeText({isoDay("2026-01-10"), isoDay("2026-01-10")}), QStringLiteral("2026-01-10"));
    }

    void derivedMetrics_data()
    {
        QTest::addColumn<double>("earnings");
        QTest::addColumn<double>("impressions");
        QTest::addColumn<double>("clicks");
        QTest::addColumn<QString>("ecpm");
        QTest::addColumn<QString>("ctr");
        QTest::addColumn<QString>("perClick");
        const QString none = DerivedMetrics::noValueText();
        // The expected texts fit earnings counted in millionths of a dollar. 1,234,567 over 1000
        // impressions is 1.234567 per thousand, shown as 1.235$. 3 clicks in 1000 impressions is
        // 0.300%. 1,234,567 / 3 millionths gives 0.412$.
        QTest::newRow("plain") << 1234567.0 << 1000.0 << 3.0 << "1.235$" << "0.300%" << "0.412$";
        // 62,500 / 1000 / 1000 is exactly 0.0625, and this half rounds up to 0.063 rather than to
        // the even digit.
        QTest::newRow("an exact half rounds up") << 62500.0 << 1000.0 << 16.0 << "0.063$" << "1.600%" << "0.004$";
        // With zero impressions there is no eCPM or CTR, but earnings per click still works: 5000
        // / 2 millionths shows as 0.003$.
        QTest::newRow("no impressions") << 5000.0 << 0.0 << 2.0 << none << none << "0.003$";
        QTest::newRow("no clicks") << 5000.0 << 400.0 << 0.0 << "0.013$" << "0.000%" << none;
        QTest::newRow("nothing at all") << 0.0 << 0.0 << 0.0 << none << none << none;
        // Zero earnings over a real denominator is a true 0.000$, distinct from the no-value text.
        QTest::newRow("earnings of nothing") << 0.0 << 800.0 << 8.0 << "0.000$" << "1.000%" << "0.000$";
    }
    void derivedMetrics()
    {
        QFETCH(double, earnings);
        QFETCH(double, impressions);
        QFETCH(double, clicks);
        QTEST(DerivedMetrics::ecpmText(DerivedMetrics::ecpm(earnings, impressions)), "ecpm");
        QTEST(DerivedMetrics::ctrText(DerivedMetrics::ctr(clicks, impressions)), "ctr");
        QTEST(DerivedMetrics::earningsPerClickText(DerivedMetrics::earningsPerClick(earnings, clicks)), "perClick");
    }

    void derivedMetricsStayFinite()
    {
        // A sum near the double's end over a tiny denominator overflows: no value, not infinity.
        QVERIFY(!DerivedMetrics::ecpm(1.7e308, 0.5));
        // A negative-zero denominator also gives no value rather than a signed infinity.
        QVERIFY(!DerivedMetrics::ctr(1.0, -0.0));
    }
};

QUILLET_TEST(ReportPeriodTest)
#include "ReportPeriodTest.moc"

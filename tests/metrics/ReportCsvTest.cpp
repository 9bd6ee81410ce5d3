/*
 * Checks the CSV export. Single cells are quoted and kept from running as spreadsheet formulas.
 * The per-ad-unit breakdown has current, previous and change columns plus a totals row. Raw report
 * rows are written in report order, and file names carry the export kind and the range's dates.
 * Every table comes from BreakdownFixture rows, decoded by ReportColumns::decode before either
 * writer runs.
 */
#include <QTest>
#include <nlohmann/json.hpp>

#include "BreakdownFixture.h"
#include "TestRegistry.h"
#include "metrics/ReportCsv.h"

class ReportCsvTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("field");
        QTest::newRow("plain") << "Banner home" << QByteArray("Banner home");
        QTest::newRow("empty") << "" << QByteArray("");
        QTest::newRow("comma") << "a,b" << QByteArray("\"a,b\"");
        // Each embedded quote is doubled and the whole cell is wrapped in quotes.
        QTest::newRow("quote") << "say \"hi\"" << QByteArray("\"say \"\"hi\"\"\"");
        QTest::newRow("line break") << "two\r\nlines" << QByteArray("\"two\r\nlines\"");
        QTest::newRow("UTF-8") << QStringLiteral("caf\u00e9 \u2014 \u0645") << QStringLiteral("caf\u00e9 \u2014 \u0645").toUtf8();
        // Cells a spreadsheet would run as formulas stay text.
        QTest::newRow("formula =") << "=HYPERLINK(\"x\")" << QByteArray("\"'=HYPERLINK(\"\"x\"\")\"");
        QTest::newRow("formula +") << "+1" << QByteArray("'+1");
        QTest::newRow("formula -") << "-2+3" << QByteArray("'-2+3");
        QTest::newRow("formula @") << "@SUM(A1)" << QByteArray("'@SUM(A1)");
        // A tab ahead of the = still gets the apostrophe, while an = further in, as in the next
        // row, does not.
        QTest::newRow("formula after a tab") << "\t=1" << QByteArray("'\t=1");
        QTest::newRow("inner = is harmless") << "a=b" << QByteArray("a=b");
    }
    void fields()
    {
        QFETCH(QString, text);
        QTEST(csvField(text), "field");
    }

    void breakdownByAdUnit()
    {
        const auto columns = ReportColumns::decode(BreakdownFixture::rows());
        const DayRange range = BreakdownFixture::range();
        const QByteArray csv = breakdownCsv(
            computeBreakdown(*columns, BreakdownGrouping::AdUnit, range, {}, BreakdownFixture::names()),
            BreakdownGrouping::AdUnit, range);
        QVERIFY(csv.endsWith("\r\n"));
        // Removing every CRLF and then finding no LF proves that each line break in the output is
        // CRLF.
        QVERIFY(!csv.chopped(2).replace("\r\n", "").contains('\n'));
        // Splitting on LF alone leaves the CR at the end of each line, which is why every expected
        // line below ends in \r.
        const QList<QByteArray> lines = csv.chopped(2).split('\n');
        QCOMPARE(lines.size(), 7); // header, five units, totals
        QCOMPARE(lines[0],
                 "ad_unit,name,earnings_usd,earnings_usd_previous,earnings_usd_change_pct,impressions,"
                 "impressions_previous,impressions_change_pct,clicks,clicks_previous,clicks_change_pct,"
                 "matched_requests,matched_requests_previous,matched_requests_change_pct,show_rate,show_rate_previous,"
                 "show_rate_change_pct,ecpm_usd,ecpm_usd_previous,ecpm_usd_change_pct,ctr,ctr_previous,ctr_change_pct\r");
        // Dollars exact to the micro, counts whole, rates with a point, no value as an empty cell.
        QCOMPARE(lines[2], "a,\"Banner, \"\"home\"\"\",0.000150,0.000040,275.00,20,0,0.00,1,0,0.00,0,0,0.00,"
                           "0.25,0.0,0.00,0.0075,,,0.05,,\r");
        // In the row above, 0.000150 against 0.000040 is (150 − 40) / 40 = +275.00%, and a
        // previous value of zero gives a change of 0.00 rather than an empty cell. An empty
        // ad-unit key is named No ad unit, and zero impressions leave eCPM and CTR empty in both
        // periods.
        QCOMPARE(lines[3], ",No ad unit,0.000005,0.000000,0.00,0,0,0.00,0,0,0.00,0,0,0.00,0.0,0.0,0.00,,,,,,\r");
        // (0.000455 − 0.000050) / 0.000050 = 8.1 is written 810.00, and 20 impressions against 5
        // give 300.00.
        QVERIFY(lines[6].startsWith("Total,,0.000455,0.000050,810.00,20,5,300.00,"));
        // The name joins the export kind with the range's first and last day.
        QCOMPARE(csvFileName(CsvKind::Breakdown, range), QStringLiteral("quillet-breakdown-2024-02-28_2024-03-01.csv"));
    }

    void rawRows()
    {
        const auto columns = ReportColumns::decode(BreakdownFixture::rows());
        const QByteArray csv = rowsCsv(*columns, BreakdownFixture::range());
        // The range's rows in report order; a row without an ad unit has an empty cell.
        QCOMPARE(csv, "date,ad_unit,earnings_usd,impressions,clicks,matched_requests,show_rate\r\n"
                      "2024-03-01,a,0.000100,10,1,0,0.5\r\n"
                      "2024-03-01,b,0.000300,0,0,0,0.7\r\n"
                      "2024-02-28,a,0.000050,10,0,0,0.0\r\n"
                      "2024-03-01,,0.000005,0,0,0,0.0\r\n");
        // Day number 0 prints as 1970-01-01, so days are counted from the Unix epoch.
        QCOMPARE(csvFileName(CsvKind::Rows, {0, 0}), QStringLiteral("quillet-rows-1970-01-01_1970-01-01.csv"));
    }
};

QUILLET_TEST(ReportCsvTest)
#include "ReportCsvTest.moc"

// The breakdown page: numbers sort as numbers with the totals row always last, the filter keeps
// the totals, changes are red or green with enough contrast in both themes, only a new period or
// grouping computes the table again, and the CSV is the table as shown.
#include <QtTest>

#include <nlohmann/json.hpp>

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QTemporaryDir>

#include "ScreenShots.h"
#include "StatisticsFixture.h"
#include "TestRegistry.h"
#include "metrics/ReportColumns.h"
#include "screens/breakdown/BreakdownModel.h"
#include "screens/breakdown/BreakdownScreen.h"
#include "screens/breakdown/BreakdownSortProxy.h"
#include "screens/dashboard/DashboardScreen.h"
#include "screens/dashboard/PeriodFiguresCard.h"
#include "screens/dashboard/LineChartCard.h"
#include "screens/dashboard/PointedChartView.h"
#include "metrics/MetricNames.h"
#include "viewkit/ChipStrip.h"
#include "viewkit/DataAge.h"

namespace {

// Builds one report row; matched requests are always the impressions plus 10 and the show rate is
// fixed at 0.9.
Json breakdownRow(const char *date, const char *unit, qint64 micros, qint64 impressions, qint64 clicks)
{
    return Json{{"DATE", date},        {"AD_UNIT", unit},          {"ESTIMATED_EARNINGS", micros},
                {"CLICKS", clicks},    {"IMPRESSIONS", impressions}, {"MATCHED_REQUESTS", impressions + 10},
                {"SHOW_RATE", 0.9}};
}

// The fixture's clock reads 11 September 2026: the last 7 days are 5 to 11 September, compared
// with 29 August to 4 September. Earnings of 9, 10 and 100 dollars sort differently as text.
std::shared_ptr<const ReportColumns> threeUnits()
{
    // Current week: unit-a 9$, unit-b 10$, unit-c 100$; the week before: 12$, 10$ and 50$. As text
    // "10.000$" < "100.000$" < "9.000$", so only a numeric sort gives 9, 10, 100.
    return ReportColumns::decode(Json::array({
        breakdownRow("20260910", "unit-a", 9000000, 1000, 10),
        breakdownRow("20260902", "unit-a", 12000000, 1000, 10),
        breakdownRow("20260911", "unit-b", 10000000, 2000, 20),
        breakdownRow("20260903", "unit-b", 10000000, 2000, 20),
        breakdownRow("20260909", "unit-c", 100000000, 5000, 5),
        breakdownRow("20260901", "unit-c", 50000000, 5000, 5),
    }));
}

// Maps each ad unit id to the label the table shows, so shownLabels sees names and not ids.
QHash<QString, QString> unitNames()
{
    return {{QStringLiteral("unit-a"), QStringLiteral("Banner home")},
            {QStringLiteral("unit-b"), QStringLiteral("Banner settings")},
            {QStringLiteral("unit-c"), QStringLiteral("Rewarded")}};
}

// Reads column 0 of whatever model the table shows, so the order and filtering of the proxy are
// what get compared.
QStringList shownLabels(const BreakdownScreen *screen)
{
    QStringList labels;
    const QAbstractItemModel *model = screen->table()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        labels << model->index(row, 0).data().toString();
    return labels;
}

// sRGB relative luminance: each channel is linearised, then weighted; white gives 1.0 and black
// 0.0.
double changeLuminance(const QColor &colour)
{
    const auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double changeContrast(const QColor &a, const QColor &b)
{
    const double la = changeLuminance(a), lb = changeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Members initialise in declaration order, so the fixture exists before the screen is built, and
// the screen exists before it is shown at width 900.
struct ShownBreakdown
{
    StatisticsFixture fixture;
    BreakdownScreen *screen = new BreakdownScreen(threeUnits(), unitNames(), {});
    StatisticsFixture::Shown shown = StatisticsFixture::show(screen, 900);
};

} // namespace

class BreakdownScreenTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after every test function and data row, putting back the light theme that the contrast
    // test may have switched to dark.
    void cleanup() { Styles::applyTheme(false); }

    // Sorted by the keyboard's "Sort by" choice and order; the header shows the same.
    void sortsNumbersAsNumbersWithTotalsLast_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QStringList>("labels");
        // The clicks row below shows a different order: unit-c has 5 clicks, unit-a 10 and unit-b
        // 20, so it reads Rewarded, Banner home, Banner settings.
        const int earnings = BreakdownModel::valueColumn(BreakdownMeasure::Earnings);
        QTest::newRow("earnings, low to high")
            << earnings << true << QStringList{"Banner home", "Banner settings", "Rewarded", "Total"};
        QTest::newRow("earnings, high to low")
            << earnings << false << QStringList{"Rewarded", "Banner settings", "Banner home", "Total"};
        // The changes are −25 %, 0 % and +100 %, so ascending order runs home, settings, rewarded.
        QTest::newRow("earnings change, low to high")
            << BreakdownModel::changeColumn(BreakdownMeasure::Earnings) << true
            << QStringList{"Banner home", "Banner settings", "Rewarded", "Total"};
        QTest::newRow("clicks, low to high") << BreakdownModel::valueColumn(BreakdownMeasure::Clicks) << true
                                             << QStringList{"Rewarded", "Banner home", "Banner settings", "Total"};
        QTest::newRow("name, high to low") << 0 << false
                                           << QStringList{"Rewarded", "Banner settings", "Banner home", "Total"};
    }
    void sortsNumbersAsNumbersWithTotalsLast()
    {
        QFETCH(int, column);
        QFETCH(bool, ascending);
        QFETCH(QStringList, labels);
        ShownBreakdown b;
        BreakdownScreen *screen = b.screen;
        // Opens by earnings, highest first.
        QCOMPARE(shownLabels(screen), (QStringList{"Rewarded", "Banner settings", "Banner home", "Total"}));
        // The sort choices carry column numbers as item data, so findData picks the entry for the
        // data row's column.
        screen->sortChoice()->setCurrentIndex(screen->sortChoice()->findData(column));
        // A checked order button means ascending, as the check after the header change shows; the
        // button is clicked only when it disagrees.
        if (screen->sortOrderButton()->isChecked() != ascending)
            QTest::mouseClick(screen->sortOrderButton(), Qt::LeftButton);
        QCOMPARE(shownLabels(screen), labels);
        QCOMPARE(screen->table()->horizontalHeader()->sortIndicatorSection(), column);
        QCOMPARE(screen->table()->horizontalHeader()->sortIndicatorOrder(),
                 ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        // A click on the header sorts the other way and the choices follow it.
        screen->table()->horizontalHeader()->setSortIndicator(column, ascending ? Qt::DescendingOrder : Qt::AscendingOrder);
        QCOMPARE(screen->sortOrderButton()->isChecked(), !ascending);
        QCOMPARE(shownLabels(screen).last(), QStringLiteral("Total"));
        // Re-sorting reuses the table built at construction, so only that first computation is
        // counted.
        QCOMPARE(screen->recomputeCount(), 1);
    }

    void numbersAreRightAlignedInTabularFigures()
    {
        ShownBreakdown b;
        const QModelIndex earnings = b.screen->table()->model()->index(0, 1);
        // Row 0 is Rewarded because the page opens by earnings, highest first; its 100000000
        // micros show as 100.000$.
        QCOMPARE(earnings.data().toString(), QStringLiteral("100.000$"));
        QCOMPARE(earnings.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
        const QFontMetricsF metrics(earnings.data(Qt::FontRole).value<QFont>());
        // Every digit must be as wide as '0' in the cell's font, so columns of figures line up.
        for (QChar digit : QStringLiteral("123456789"))
            QCOMPARE(metrics.horizontalAdvance(digit), metrics.horizontalAdvance(QLatin1Char('0')));
    }

    void filterKeepsTheTotals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("labels");
        // Matching ignores case, and the spaced " ward " still matches "Rewarded"; the totals row
        // stays in every case, including when nothing matches.
        QTest::newRow("any case") << "BANNER" << QStringList{"Banner settings", "Banner home", "Total"};
        QTest::newRow("inside the name") << " ward " << QStringList{"Rewarded", "Total"};
        QTest::newRow("nothing matches") << "interstitial" << QStringList{"Total"};
        QTest::newRow("cleared") << "" << QStringList{"Rewarded", "Banner settings", "Banner home", "Total"};
    }
    void filterKeepsTheTotals()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, labels);
        ShownBreakdown b;
        QTest::keyClicks(b.screen->filterField(), text);
        QCOMPARE(shownLabels(b.screen), labels);
        // Typing in the filter narrows the rows without building the table again.
        QCOMPARE(b.screen->recomputeCount(), 1);
    }

    // unit-a fell by 25 %, unit-b stayed, unit-c doubled; every colour reads on the table.
    void changesAreRedOrGreenWithContrast_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void changesAreRedOrGreenWithContrast()
    {
        QFETCH(bool, dark);
        Styles::applyTheme(dark);
        ShownBreakdown b;
        const QAbstractItemModel *model = b.screen->table()->model();
        const int change = BreakdownModel::changeColumn(BreakdownMeasure::Earnings);
        // (9 − 12) / 12 = −25 % for unit-a, 10 against 10 is 0 % for unit-b, and (100 − 50) / 50 =
        // +100 % for unit-c; the minus is U+2212, not a hyphen.
        const QHash<QString, QPair<QString, QColor>> expected{
            {QStringLiteral("Banner home"), {QStringLiteral("\u221225.0%"), Styles::dangerTextColor(nullptr)}},
            {QStringLiteral("Banner settings"), {QStringLiteral("0.0%"), Styles::bodyTextColor(nullptr)}},
            {QStringLiteral("Rewarded"), {QStringLiteral("+100.0%"), Styles::positiveTextColor(nullptr)}},
        };
        const QColor background = Styles::cardColor(b.screen);
        for (int row = 0; row < 3; ++row) {
            const QString label = model->index(row, 0).data().toString();
            const QModelIndex cell = model->index(row, change);
            QCOMPARE(cell.data().toString(), expected[label].first);
            const QColor colour = cell.data(Qt::ForegroundRole).value<QColor>();
            QCOMPARE(colour, expected[label].second);
            // 4.5 is the minimum contrast ratio asked of each change colour against the card
            // colour, in both themes.
            QVERIFY2(changeContrast(colour, background) >= 4.5, qPrintable(label));
        }
        // Checks the hues themselves: the falling colour is redder than green, and the rising one
        // greener than red.
        QVERIFY(expected[QStringLiteral("Banner home")].second.red() > expected[QStringLiteral("Banner home")].second.green());
        QVERIFY(expected[QStringLiteral("Rewarded")].second.green() > expected[QStringLiteral("Rewarded")].second.red());
        // A change that shows as 0.0% is neither.
        QCOMPARE(BreakdownModel::changeColour(-0.04), Styles::bodyTextColor(nullptr));
        QCOMPARE(BreakdownModel::changeColour(std::nullopt), Styles::bodyTextColor(nullptr));
    }

    // A period or a grouping computes again; the date fields make a free range, compared with
    // the range of the same length before it.
    void periodAndGroupingComputeAgain()
    {
        ShownBreakdown b;
        BreakdownScreen *screen = b.screen;
        // Chip 1 selects day grouping; this is the second computation, and the seven days 5 to 11
        // September plus the totals give 8 rows.
        QTest::mouseClick(screen->groupingSwitch()->chip(1), Qt::LeftButton);
        QTRY_COMPARE(screen->grouping(), BreakdownGrouping::Day);
        QCOMPARE(screen->recomputeCount(), 2);
        QCOMPARE(screen->model()->rowCount(), 7 + 1);
        QCOMPARE(BreakdownModel::labelHeader(BreakdownGrouping::Day),
                 screen->model()->headerData(0, Qt::Horizontal).toString());

        // Yesterday against the fixture's 11 September sets both date fields to the 10th and
        // computes a third time.
        screen->periodChoice()->setCurrentIndex(screen->periodChoice()->findData(int(PeriodChoice::Yesterday)));
        QCOMPARE(screen->recomputeCount(), 3);
        QCOMPARE(screen->fromField()->date(), QDate(2026, 9, 10));
        QCOMPARE(screen->toField()->date(), QDate(2026, 9, 10));

        // Editing the start date switches the period to Custom; 1 to 10 September inclusive is 10
        // days, compared with the 10 days from 22 to 31 August.
        screen->fromField()->setDate(QDate(2026, 9, 1));
        QCOMPARE(screen->period(), PeriodChoice::Custom);
        QCOMPARE(screen->periodChoice()->currentData().toInt(), int(PeriodChoice::Custom));
        QCOMPARE(screen->range().length(), 10);
        QCOMPARE(screen->model()->rowCount(), 10 + 1);
        const QString compared = screen->findChild<QLabel *>(QStringLiteral("breakdownCompared"))->text();
        QVERIFY2(compared.contains(QStringLiteral("2026-08-22")) && compared.contains(QStringLiteral("2026-08-31")),
                 qPrintable(compared));
        // The fields cannot go past today.
        QCOMPARE(screen->toField()->maximumDate(), QDate(2026, 9, 11));
        // The page says how old its data is, as the other statistics views do.
        auto *age = screen->findChild<DataAge *>();
        QVERIFY(age && age->isVisible());
        QVERIFY2(age->text().contains(QStringLiteral("days as reported by the ad network")), qPrintable(age->text()));
    }

    // "Export CSV…" writes the rows shown, in the order shown, the totals last.
    void exportsTheTableAsShown()
    {
        ShownBreakdown b;
        QTemporaryDir dir;
        QString suggested;
        // The chooser is replaced so no dialog opens: it records the suggested name and returns a
        // path in the temporary directory. It is reset right after the export so later tests get
        // the default back.
        BreakdownScreen::setFileChooser([&](QWidget *, const QString &name) {
            suggested = name;
            return dir.filePath(name);
        });
        QTest::keyClicks(b.screen->filterField(), QStringLiteral("banner"));
        b.screen->sortChoice()->setCurrentIndex(
            b.screen->sortChoice()->findData(BreakdownModel::valueColumn(BreakdownMeasure::Earnings)));
        QTest::mouseClick(b.screen->sortOrderButton(), Qt::LeftButton); // low to high
        QTest::mouseClick(b.screen->findChild<QPushButton *>(QStringLiteral("breakdownExport")), Qt::LeftButton);
        BreakdownScreen::setFileChooser({});
        // The suggested name carries the shown range, 5 to 11 September.
        QCOMPARE(suggested, QStringLiteral("quillet-breakdown-2026-09-05_2026-09-11.csv"));
        QFile file(dir.filePath(suggested));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        // The file is split on every newline, so a trailing newline adds an empty last entry; at
        // least a header, two units and the totals are needed.
        QVERIFY2(lines.size() >= 4, lines.join('|').constData());
        // The CSV holds unit ids, not names, in the shown order: unit-a at 9$ before unit-b at
        // 10$, and the filtered-out unit-c is absent.
        QVERIFY(lines[1].startsWith("unit-a,"));
        QVERIFY(lines[2].startsWith("unit-b,"));
        QVERIFY(lines[3].startsWith("Total,"));
    }

    // Pictures of the page, a chart with a marked day and the dashboard's tiles (only with
    // QUILLET_GRAB_DIR set).
    void grabPages()
    {
        if (!grabbing())
            QSKIP("QUILLET_GRAB_DIR is not set");
        StatisticsFixture f;
        Json rows = Json::array();
        QHash<QString, QString> names;
        // Builds 24 units × 60 days = 1440 rows. Units 0, 3, 6 and so on are named "rewarded
        // video", the rest "banner". Impressions fall in 200 to 1099, earnings are impressions ×
        // 900 to 1599 micros, and clicks are impressions ÷ 20 to 26.
        for (int unit = 0; unit < 24; ++unit) {
            const std::string id = "ca-app-pub-000/" + std::to_string(1000 + unit);
            names.insert(QString::fromStdString(id), QStringLiteral("Placement %1 %2").arg(unit).arg(unit % 3 ? "banner" : "rewarded video"));
            for (int back = 0; back < 60; ++back) {
                const QDate day = QDate(2026, 9, 11).addDays(-back);
                const qint64 impressions = 200 + (unit * 37 + back * 11) % 900;
                rows.push_back(breakdownRow(day.toString(QStringLiteral("yyyyMMdd")).toUtf8().constData(), id.c_str(),
                                            impressions * (900 + (unit * 53 + back * 7) % 700), impressions,
                                            impressions / (20 + unit % 7)));
            }
        }
        // The same rows go into the session store before the screens in this test are built.
        SessionStore::instance().admobData = rows;
        {
            auto *screen = new BreakdownScreen(ReportColumns::decode(rows), names, {});
            auto shown = StatisticsFixture::show(screen, 900, true);
            grabShots(shown.window.get(), QStringLiteral("breakdown"), {480, 900, 1280});
        }
        {
            QList<QPointF> spots;
            for (int k = 1; k <= 28; ++k)
                spots.append({qreal(k), 1000000.0 + (k * 7919 % 13) * 250000.0});
            auto *card = new LineChartCard(
                Figure{QString(MetricNames::earnings), QString(MetricNames::last28Days), 3.2e7, {"1.0", "5.00%"}, spots, spots});
            auto shown = StatisticsFixture::show(card, 900, false, 520);
            card->barChart()->setFocus(Qt::TabFocusReason);
            // As in ChartReadingTest's key steps, the first Left marks the last day, so six
            // presses leave day index 22 of 28 marked in the picture.
            for (int k = 0; k < 6; ++k)
                QTest::keyClick(card->barChart(), Qt::Key_Left);
            grabShots(shown.window.get(), QStringLiteral("chart-marked"), {480, 900, 1280}, 520);
        }
        {
            auto *screen = new DashboardScreen;
            auto shown = StatisticsFixture::show(screen, 900, false, 1500);
            // Scrolls the period figures card into view, with no margin, before the picture is
            // taken.
            screen->scrollArea()->ensureWidgetVisible(screen->periodFigures(), 0, 0);
            grabShots(shown.window.get(), QStringLiteral("dashboard-tiles"), {480, 900, 1280}, 1500);
        }
    }
};

QUILLET_TEST(BreakdownScreenTest)
#include "BreakdownScreenTest.moc"

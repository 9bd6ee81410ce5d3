/*
 * Checks the dashboard screen against report rows put into the session store: the four activity
 * totals, each period tile's value, change line and sparkline points, and how clicking a period
 * chip swaps them. It also checks that link buttons change the home tab and push a route, that
 * both tile grids take their columns and aspect from the window width even when the screen joins a
 * window already shown, that tile names are never cut off, and how change lines and sparklines
 * choose colours. Each test creates a fresh StatisticsFixture first, then shows the screen at a
 * given width through StatisticsFixture::show before reading any widget.
 */
#include <QtTest>

#include <nlohmann/json.hpp>

#include "StatisticsFixture.h"
#include "metrics/MetricNames.h"
#include "screens/dashboard/EarningsOverviewCard.h"
#include "screens/dashboard/AspectGrid.h"
#include "screens/dashboard/ChangeLine.h"
#include "screens/dashboard/DashboardScreen.h"
#include "screens/dashboard/FigureGrid.h"
#include "screens/dashboard/Sparkline.h"
#include "screens/dashboard/PeriodFiguresCard.h"
#include "screens/dashboard/FigureTile.h"
#include "screens/dashboard/PayoutCard.h"
#include "navigation/TabSelection.h"
#include "viewkit/NamedColors.h"
#include "viewkit/Styles.h"
#include "navigation/Pages.h"
#include "TestRegistry.h"
#include "viewkit/CardLinkButton.h"
#include "viewkit/Fonts.h"
#include "viewkit/MarkupLabel.h"
#include "viewkit/ChipStrip.h"

namespace {

// AD_UNIT and CLICKS are fixed, so a test varies only the date, earnings, impressions, matched
// requests and show rate; earnings are raw numbers that the tiles scale, so 2500000 is expected to
// read "2.500$".
Json row(const char *date, qint64 earnings, qint64 impressions, qint64 matched, double showRate)
{
    return Json{{"DATE", date},           {"AD_UNIT", "unit-1"},        {"ESTIMATED_EARNINGS", earnings},
                {"CLICKS", 3},            {"IMPRESSIONS", impressions}, {"MATCHED_REQUESTS", matched},
                {"SHOW_RATE", showRate}};
}

// Tile order is fixed by the card, and the tests take the first tile as earnings, so the list
// reads earnings, impressions, matched requests, show rate.
QStringList tileValues(const PeriodFiguresCard *mini)
{
    QStringList values;
    for (const FigureTile *tile : mini->card()->tiles())
        values.append(tile->valueLabel()->text());
    return values;
}

// Each entry is the whole change line text, value and percentage joined by " | ".
QStringList tileChanges(const PeriodFiguresCard *mini)
{
    QStringList lines;
    for (const FigureTile *tile : mini->card()->tiles())
        lines.append(tile->changeLine()->label()->text());
    return lines;
}

// Every label named "totalValue" under the overview card, in child order; the tests expect four of
// them.
QStringList activityValues(const QWidget *screen)
{
    QStringList values;
    for (const MarkupLabel *label : screen->findChild<EarningsOverviewCard *>()->findChildren<MarkupLabel *>(
             QStringLiteral("totalValue")))
        values.append(label->text());
    return values;
}

// Clicks the chip's centre as a user would, so the screen changes period through its own click
// handling; index 2 picks the last seven days and index 3 the longer period checked below.
void choosePeriod(DashboardScreen *screen, int index)
{
    QWidget *chip = screen->periodSelector()->chip(index);
    QTest::mouseClick(chip, Qt::LeftButton, {}, chip->rect().center());
}

} // namespace

class DashboardScreenTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // With no rows seeded, every total and figure is zero, the period starts on today, and the
    // three count tiles have "..." where a change would be, while show rate still prints a zero
    // percentage.
    void emptyStatisticsShowZeroFiguresAndEmptyChanges()
    {
        StatisticsFixture fixture;
        auto *screen = new DashboardScreen;
        auto shown = StatisticsFixture::show(screen, 1280);

        QCOMPARE(activityValues(screen), QStringList(4, QStringLiteral("0.000$")));
        QCOMPARE(screen->selectedPeriod, QString(MetricNames::today));
        QCOMPARE(tileValues(screen->periodFigures()),
                 (QStringList{"0.000$", "0", "0", "0.000%"}));
        QCOMPARE(tileChanges(screen->periodFigures()),
                 (QStringList{"... | ", "... | ", "... | ", "0.0000% | "}));
        // "Today so far" draws one point: nothing to join.
        const FigureTile *earnings = screen->periodFigures()->card()->tiles().first();
        QCOMPARE(earnings->currentChart()->points().size(), 1);
    }

    void figuresFollowTheChosenPeriod()
    {
        StatisticsFixture fixture;
        // The default period shows 2.500$, which only the 20260911 row holds, so that row is today
        // for the fixture; the 20260820 row lies outside the last seven days.
        SessionStore::instance().admobData =
            Json::array({row("20260911", 2500000, 1500, 2000, 0.75), row("20260910", 1000000, 800, 1000, 0.5),
                         row("20260908", 500000, 200, 400, 0.25), row("20260820", 3000000, 900, 1200, 0.5)});
        auto *screen = new DashboardScreen;
        auto shown = StatisticsFixture::show(screen, 1280);

        QCOMPARE(activityValues(screen), (QStringList{"2.500$", "1.000$", "4.000$", "3.000$"}));
        // Counts of a thousand or more are shortened: 1500 reads "1.5k" and 2000 reads "2.0k"; a
        // show rate of 0.75 reads "75.000%".
        QCOMPARE(tileValues(screen->periodFigures()), (QStringList{"2.500$", "1.5k", "2.0k", "75.000%"}));

        choosePeriod(screen, 2);
        QTRY_COMPARE(screen->selectedPeriod, QString(MetricNames::last7Days));
        // Sums of the three rows within seven days: 2.5 + 1.0 + 0.5 = 4.000$, 1500 + 800 + 200 =
        // 2.5k, 2000 + 1000 + 400 = 3.4k; the show rate matches the plain mean of 0.75, 0.5 and
        // 0.25.
        QTRY_COMPARE(tileValues(screen->periodFigures()), (QStringList{"4.000$", "2.5k", "3.4k", "50.000%"}));
        const FigureTile *earnings = screen->periodFigures()->card()->tiles().first();
        // One point per day of the period; the newest day sits at x = 7 and keeps its unscaled
        // earnings, not the formatted value.
        QCOMPARE(earnings->currentChart()->points().size(), 7);
        QCOMPARE(earnings->currentChart()->points().last(), QPointF(7, 2500000));
        QCOMPARE(earnings->previousChart()->opacity(), 0.2);

        choosePeriod(screen, 3);
        // All four rows now count: 2.5 + 1.0 + 0.5 + 3.0 = 7.000$, with one chart point for each
        // of 28 days.
        QTRY_COMPARE(tileValues(screen->periodFigures()).first(), QStringLiteral("7.000$"));
        QCOMPARE(screen->periodFigures()->card()->tiles().first()->currentChart()->points().size(), 28);
    }

    void buttonsLeadToTheirTabs()
    {
        StatisticsFixture fixture;
        // The faked login and empty application list let the application list open without a real
        // server.
        fixture.backend.on(QStringLiteral("/login"), FakeBackend::envelope(200, Json{{"token", "t0k"}}));
        fixture.backend.on(QStringLiteral("/get_user_apps"),
                           FakeBackend::envelope(200, Json{{"data", Json::array()}, {"total", 0}}));
        auto *home = new DashboardScreen;
        auto shown = StatisticsFixture::show(home, 1280, true);
        TabSelection *menu = TabSelection::of(home);
        auto *list = home->findChild<CardLinkButton *>(QStringLiteral("applicationListButton"));
        list->press();
        // Pressing the list button both pushes the route and switches the menu tab; the route is
        // awaited because it arrives asynchronously.
        QTRY_COMPARE(shown.navigator->routeNames().last(), QStringLiteral("/ApplicationList"));
        QCOMPARE(menu->currentTab(), HomeTab::Applications);
        // The button is busy while the list opens and must become idle again afterwards.
        QTRY_VERIFY(!list->isLoading());

        // A payout card shown alone still reaches its own tab selection, so "view more" needs no
        // dashboard around it.
        auto *card = new PayoutCard;
        auto cardShown = StatisticsFixture::show(card, 380);
        TabSelection *cardMenu = TabSelection::of(card);
        card->findChild<CardLinkButton *>(QStringLiteral("viewMoreButton"))->press();
        QCOMPARE(cardMenu->currentTab(), HomeTab::Payment);
    }

    void tilesFollowTheWidthClass_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<qreal>("aspect");
        // A 600 pixel window is mobile: two columns of slightly taller tiles; 900 and 1280 both
        // give four square columns.
        QTest::newRow("mobile") << 600 << 2 << 1.1;
        QTest::newRow("tablet") << 900 << 4 << 1.0;
        QTest::newRow("desktop") << 1280 << 4 << 1.0;
    }
    void tilesFollowTheWidthClass()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(qreal, aspect);
        StatisticsFixture fixture;
        auto *screen = new DashboardScreen;
        auto shown = StatisticsFixture::show(screen, width);
        const FigureGrid *card = screen->periodFigures()->card();
        QCOMPARE(card->grid()->columns(), columns);
        QCOMPARE(card->grid()->aspectRatio(), aspect);
        const auto *activity = screen->findChild<EarningsOverviewCard *>();
        // The activity card breaks at 650 pixels on its own: narrower gives two columns at aspect
        // 1.2, so at 600 it differs from the period tiles' 1.1.
        QCOMPARE(activity->grid()->columns(), width < 650 ? 2 : 4);
        QCOMPARE(activity->grid()->aspectRatio(), width < 650 ? 1.2 : 1.0);
    }

    // Tile names are whole at every width from the smallest window up: smaller type, then two
    // lines, before any ellipsis.
    void tileNamesFitEveryWidth_data()
    {
        QTest::addColumn<int>("width");
        // 480 is the smallest window the screen supports; the other widths cross each width class.
        for (int width : {480, 600, 700, 900, 1100, 1280})
            QTest::addRow("%d", width) << width;
    }
    void tileNamesFitEveryWidth()
    {
        QFETCH(int, width);
        StatisticsFixture fixture;
        auto *screen = new DashboardScreen;
        auto shown = StatisticsFixture::show(screen, width);
        const QList<FigureTile *> tiles = screen->periodFigures()->card()->tiles();
        QVERIFY(!tiles.isEmpty());
        for (const FigureTile *tile : tiles) {
            const MarkupLabel *name = tile->nameLabel();
            // The shown text is printed on failure; simplified() folds the line break of a name
            // wrapped onto two lines so it still equals the metric name.
            QVERIFY2(!name->isElided(), qPrintable(name->shownText()));
            QCOMPARE(name->shownText().simplified(), tile->model().metric);
        }
    }

    // The shell builds a screen and then puts it into a window that is already shown, restyling
    // nothing itself: the tiles still follow that window's width class.
    void screensPlacedInAShownWindowTakeItsWidthClass()
    {
        StatisticsFixture fixture;
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        window.resize(1280, 900);
        window.show();
        // The window must be exposed before the dashboard exists, so the screen can only learn its
        // width class from being placed in it.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget *screen = Pages::dashboard();
        layout->addWidget(screen);
        const auto *activity = screen->findChild<EarningsOverviewCard *>();
        // Waited for because the grids take the new width class only after the layout has placed
        // the screen.
        QTRY_COMPARE(activity->grid()->columns(), 4);
        QCOMPARE(activity->grid()->aspectRatio(), 1.0);
        QCOMPARE(screen->findChild<PeriodFiguresCard *>()->card()->grid()->columns(), 4);
    }

    void changeLineColoursBySign_data()
    {
        QTest::addColumn<QString>("metric");
        QTest::addColumn<QStringList>("pair");
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("firstNegative");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("secondNegative");
        // Each row gives the metric, the (value, percentage) pair, then each part's expected text
        // and whether it shows as falling. Earnings 1500000.0 reads "1.500$"; a show rate of -0.05
        // reads "-5.000%"; a lone "..." gives show rate "0.0000%" and an empty second part; text
        // with no number counts as zero and so shows as rising.
        QTest::newRow("falling impressions") << "IMPRESSIONS" << QStringList{"-3.0", "-25.00%"} << "-3" << true
                                             << "-25.00%" << true;
        QTest::newRow("rising earnings") << "EARNINGS" << QStringList{"1500000.0", "12.50%"} << "1.500$" << false
                                         << "12.50%" << false;
        QTest::newRow("zero is green") << "CLICKS" << QStringList{"0.0", "0.00%"} << "0.0" << false << "0.00%"
                                       << false;
        QTest::newRow("nothing to compare") << "SHOW RATE" << QStringList{"..."} << "0.0000%" << false << ""
                                            << false;
        QTest::newRow("falling show rate") << "SHOW RATE" << QStringList{"-0.05", "-6.25%"} << "-5.000%" << true
                                           << "-6.25%" << true;
        QTest::newRow("no number counts as zero") << "IMPRESSIONS" << QStringList{"abc", "x%"} << "abc" << false
                                                  << "x%" << false;
    }
    void changeLineColoursBySign()
    {
        QFETCH(QString, metric);
        QFETCH(QStringList, pair);
        QFETCH(QString, first);
        QFETCH(bool, firstNegative);
        QFETCH(QString, second);
        QFETCH(bool, secondNegative);
        const QList<StyledRun> runs = ChangeLine::runsFor(metric, pair, Fonts::abeezee(14));
        // Three runs in every row, even when the pair has one entry: value, separator, percentage.
        QCOMPARE(runs.size(), 3);
        QCOMPARE(runs[0].text, first);
        // The theme's readable shades, which a white card does not wash out.
        const QColor rise = Styles::positiveTextColor(nullptr);
        const QColor fall = Styles::warningTextColor(nullptr);
        QCOMPARE(runs[0].color, firstNegative ? fall : rise);
        QCOMPARE(runs[1].text, QStringLiteral(" | "));
        QCOMPARE(runs[1].color, Styles::bodyTextColor(nullptr));
        QCOMPARE(runs[2].text, second);
        QCOMPARE(runs[2].color, secondNegative ? fall : rise);
    }

    void sparklineColoursRisingAndFallingSegments()
    {
        // From x 1 to 2 the line rises, from 2 to 3 it stays flat, from 3 to 4 it falls; at 300
        // pixels wide each step takes about a third.
        Sparkline chart({{1, 0}, {2, 10}, {3, 10}, {4, 2}});
        chart.resize(300, 60);
        const QImage image = chart.grab().toImage();
        const auto countNear = [&](const QColor &colour, int fromX, int toX) {
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = fromX; x < toX; ++x) {
                    // x is in widget pixels and is scaled to image pixels, so a grab at a device
                    // pixel ratio above one still samples the intended columns; only nearly opaque
                    // pixels within 12 of each channel count.
                    const QColor c = image.pixelColor(x * image.width() / chart.width(), y);
                    if (c.alpha() > 200 && qAbs(c.red() - colour.red()) < 12 && qAbs(c.green() - colour.green()) < 12
                        && qAbs(c.blue() - colour.blue()) < 12)
                        ++count;
                }
            return count;
        };
        // First third rises (blue accent), the flat and the falling part are orange.
        QVERIFY(countNear(NamedColors::blueAccent(), 10, 90) > 20);
        QCOMPARE(countNear(NamedColors::orange800(), 10, 90), 0);
        QVERIFY(countNear(NamedColors::orange800(), 110, 290) > 40);
        QCOMPARE(countNear(NamedColors::blueAccent(), 110, 290), 0);

        // A single point draws nothing: every pixel is either transparent or the same as the
        // corner background.
        Sparkline single({{1, 5}});
        single.resize(100, 40);
        const QImage blank = single.grab().toImage();
        for (int y = 0; y < blank.height(); ++y)
            for (int x = 0; x < blank.width(); ++x)
                QVERIFY(blank.pixelColor(x, y).alpha() == 0 || blank.pixelColor(x, y) == blank.pixelColor(0, 0));
    }
};

QUILLET_TEST(DashboardScreenTest)
#include "DashboardScreenTest.moc"

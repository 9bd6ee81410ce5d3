// eCPM, CTR and earnings per click: after the four described tiles, as chart choices, "—" when a
// denominator is zero (never NaN or infinity), each with the change of the period's sums.
#include <QtTest>

#include <nlohmann/json.hpp>

#include <QLayout>

#include "StatisticsFixture.h"
#include "TestRegistry.h"
#include "metrics/MetricNames.h"
#include "screens/dashboard/ChangeLine.h"
#include "screens/dashboard/ChartsScreen.h"
#include "screens/dashboard/DashboardScreen.h"
#include "screens/dashboard/DerivedFigures.h"
#include "screens/dashboard/FigureGrid.h"
#include "screens/dashboard/FigureTile.h"
#include "screens/dashboard/LineChartCard.h"
#include "screens/dashboard/PeriodFiguresCard.h"
#include "viewkit/ChipStrip.h"
#include "viewkit/MarkupLabel.h"

namespace {

Json derivedRow(const char *date, qint64 micros, qint64 impressions, qint64 clicks)
{
    return Json{{"DATE", date},     {"AD_UNIT", "unit-1"},        {"ESTIMATED_EARNINGS", micros},
                {"CLICKS", clicks}, {"IMPRESSIONS", impressions}, {"MATCHED_REQUESTS", impressions},
                {"SHOW_RATE", 0.5}};
}

Figure baseFigure(QLatin1String metric, double value, QList<double> current, QList<double> previous)
{
    const auto spots = [](const QList<double> &values) {
        QList<QPointF> points;
        for (int k = 0; k < values.size(); ++k)
            points.append({qreal(k + 1), values[k]});
        return points;
    };
    return Figure{QString(metric), QString(MetricNames::last7Days), value, {}, spots(current), spots(previous)};
}

QStringList derivedTileValues(const DashboardScreen *screen)
{
    QStringList values;
    for (const FigureTile *tile : screen->periodFigures()->derivedCard()->tiles())
        values.append(tile->valueLabel()->text());
    return values;
}

} // namespace

class DerivedTilesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Values from the period's totals; points from its days; a day or a period without a
    // denominator has no value.
    void derivedFiguresOfAPeriod_data()
    {
        QTest::addColumn<double>("earnings");
        QTest::addColumn<double>("impressions");
        QTest::addColumn<double>("clicks");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("all three") << 2500000.0 << 2000.0 << 50.0 << QStringList{"1.250$", "2.500%", "0.050$"};
        QTest::newRow("no impressions") << 2500000.0 << 0.0 << 50.0 << QStringList{"—", "—", "0.050$"};
        QTest::newRow("no clicks") << 2500000.0 << 2000.0 << 0.0 << QStringList{"1.250$", "0.000%", "—"};
        QTest::newRow("nothing at all") << 0.0 << 0.0 << 0.0 << QStringList{"—", "—", "—"};
    }
    void derivedFiguresOfAPeriod()
    {
        QFETCH(double, earnings);
        QFETCH(double, impressions);
        QFETCH(double, clicks);
        QFETCH(QStringList, values);
        // Two days: the second without impressions or clicks; the compared days doubled.
        const QList<Figure> base{
            baseFigure(MetricNames::earnings, earnings, {earnings, 0}, {2 * earnings, 0}),
            baseFigure(MetricNames::impressions, impressions, {impressions, 0}, {impressions, 0}),
            baseFigure(MetricNames::clicks, clicks, {clicks, 0}, {clicks, 0}),
        };
        const QList<Figure> derived = DerivedFigures::forPeriod(base, MetricNames::last7Days);
        QCOMPARE(derived.size(), 3);
        QStringList shown;
        for (const Figure &figure : derived) {
            shown.append(FigureTile::valueText(figure));
            QCOMPARE(figure.period, std::optional<QString>(MetricNames::last7Days));
            QCOMPARE(LineChartCard::pointText(figure, 1, QDate(2026, 9, 11)), QStringLiteral("Fri 11 Sep 2026: —"));
        }
        QCOMPARE(shown, values);
        // Earnings halved against the same impressions and clicks: eCPM and earnings per click
        // fell by half where they have a value, CTR stayed.
        if (impressions > 0 && earnings > 0) {
            QCOMPARE(derived[0].change.value(1), QStringLiteral("-50.00%"));
            QCOMPARE(derived[1].change.value(1), QStringLiteral("0.00%"));
        }
        // The tiles draw a missing day as 0; their numbers stay finite.
        for (const Figure &figure : DerivedFigures::forPeriod(base, MetricNames::last7Days, true)) {
            QVERIFY(!figure.period);
            for (const QPointF &p : figure.currentSpots)
                QVERIFY(std::isfinite(p.y()));
        }
    }

    // The dashboard keeps its four tiles and adds the derived three after them; a period
    // without impressions reads "—" and is said as "no value".
    void dashboardShowsDerivedTilesAfterTheFour()
    {
        StatisticsFixture f;
        SessionStore::instance().admobData = Json::array(
            {derivedRow("20260911", 1500000, 0, 0), derivedRow("20260910", 3000000, 1500, 30)});
        auto *screen = new DashboardScreen;
        auto shown = StatisticsFixture::show(screen, 1280);
        QCOMPARE(screen->periodFigures()->card()->tiles().size(), 4);
        QCOMPARE(derivedTileValues(screen), (QStringList{"—", "—", "—"}));
        const FigureTile *ecpm = screen->periodFigures()->derivedCard()->tiles().first();
        QCOMPARE(ecpm->model().metric, DerivedFigures::ecpm);
        QCOMPARE(FigureTile::spokenText(ecpm->model()), QStringLiteral("eCPM, no value"));
        // A new width class swaps both grids at once: none waiting for deletion keeps its height.
        shown.window->resize(480, 900);
        KitView::restyleTree(shown.window.get());
        QCOMPARE(screen->periodFigures()->layout()->count(), 2);
        QCOMPARE(screen->periodFigures()->derivedCard()->tiles().size(), 3);
        shown.window->resize(1280, 900);
        KitView::restyleTree(shown.window.get());
        // Yesterday had all three.
        QWidget *chip = screen->periodSelector()->chip(1);
        QTest::mouseClick(chip, Qt::LeftButton, {}, chip->rect().center());
        QTRY_COMPARE(derivedTileValues(screen), (QStringList{"2.000$", "2.000%", "0.100$"}));
    }

    // The charts tab offers the three after the five described metrics.
    void chartsOfferTheDerivedMetrics()
    {
        StatisticsFixture f;
        SessionStore::instance().admobData = Json::array(
            {derivedRow("20260911", 1500000, 0, 0), derivedRow("20260910", 3000000, 1500, 30)});
        auto *screen = new ChartsScreen;
        auto shown = StatisticsFixture::show(screen, 900);
        QCOMPARE(ChartsScreen::metricNames().mid(5), DerivedFigures::metricNames());
        QTRY_VERIFY(!screen->admobInfo().isEmpty());
        QWidget *ecpm = screen->selector(0)->chip(5);
        QTest::mouseClick(ecpm, Qt::LeftButton, {}, ecpm->rect().center());
        QWidget *yesterday = screen->selector(1)->chip(1);
        QTest::mouseClick(yesterday, Qt::LeftButton, {}, yesterday->rect().center());
        QTRY_COMPARE(screen->modelOf(0).metric, DerivedFigures::ecpm);
        QTRY_COMPARE(screen->modelOf(0).period, std::optional<QString>(MetricNames::yesterday));
        QCOMPARE(FigureTile::valueText(screen->modelOf(0)), QStringLiteral("2.000$"));
    }
};

QUILLET_TEST(DerivedTilesTest)
#include "DerivedTilesTest.moc"

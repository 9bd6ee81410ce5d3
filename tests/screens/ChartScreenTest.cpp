/*
 * Checks the charts tab and its LineChartCard. It covers the x axis tick interval chosen for each
 * period and width, and the line drawn as runs of one colour that chain end to end and match a
 * picture drawn with one series per step. It also checks that axis labels are never shortened with
 * an ellipsis or three dots, even after the window is resized, and that the ChartsScreen selectors
 * start from, and update, the session's chartDatas indexes. Figures come either from dayPoints or
 * from report rows placed in SessionStore before the screen is built. The screen computes them
 * after its first frame, so those checks wait with QTRY.
 */
#include <QtTest>

#include <nlohmann/json.hpp>

#include <QSignalSpy>
#include <QChartView>
#include <QCategoryAxis>
#include <QGraphicsTextItem>
#include <QLineSeries>
#include <QValueAxis>

#include "ScreenShots.h"
#include "StatisticsFixture.h"
#include "TestRegistry.h"
#include "metrics/MetricNames.h"
#include "screens/dashboard/ChartsScreen.h"
#include "screens/dashboard/LineChartCard.h"
#include "screens/dashboard/Sparkline.h"
#include "viewkit/MarkupLabel.h"
#include "viewkit/ChipStrip.h"

namespace {

// A report row for "unit-1" in which only the date and the clicks vary.
Json clicksRow(const char *date, qint64 clicks)
{
    return Json{{"DATE", date},        {"AD_UNIT", "unit-1"},       {"ESTIMATED_EARNINGS", 100000},
                {"CLICKS", clicks},    {"IMPRESSIONS", 100},        {"MATCHED_REQUESTS", 120},
                {"SHOW_RATE", 0.8}};
}

void pick(ChartsScreen *screen, int selector, int index)
{
    QWidget *chip = screen->selector(selector)->chip(index);
    QTest::mouseClick(chip, Qt::LeftButton, {}, chip->rect().center());
}

// Values cycle 1, 2, 0 over days 1 to count, so the line has both rising and falling steps and
// needs both segment colours.
QList<QPointF> dayPoints(int count)
{
    QList<QPointF> points;
    for (int k = 1; k <= count; ++k)
        points.append({qreal(k), qreal(k % 3)});
    return points;
}

// Qt Charts cuts an axis label with three dots, the kit with an ellipsis.
bool chartLabelIsCut(const QString &label)
{
    return label.contains(QChar(0x2026)) || label.contains(QLatin1String("..."));
}

} // namespace

class ChartScreenTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The period's own interval where its points' labels fit (a day of a dozen report rows, a
    // week, four weeks); axisLabelsAreNeverCut has the points that do not.
    void lineChartLabelsByPeriodAndWidth_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("width");
        QTest::addColumn<qreal>("interval");
        QTest::newRow("today, desktop") << QString(MetricNames::today) << 12 << 1280 << 1.0;
        QTest::newRow("yesterday, mobile") << QString(MetricNames::yesterday) << 12 << 600 << 1.0;
        QTest::newRow("7 days, desktop") << QString(MetricNames::last7Days) << 7 << 1280 << 1.0;
        // The interval depends on width as well as period: 28 days use 2 at 1280 and 900 but 4 at
        // 600, and the unknown placeholder uses 7.
        QTest::newRow("7 days, tablet") << QString(MetricNames::last7Days) << 7 << 900 << 1.5;
        QTest::newRow("7 days, mobile") << QString(MetricNames::last7Days) << 7 << 600 << 1.0;
        QTest::newRow("28 days, desktop") << QString(MetricNames::last28Days) << 28 << 1280 << 2.0;
        QTest::newRow("28 days, tablet") << QString(MetricNames::last28Days) << 28 << 900 << 2.0;
        QTest::newRow("28 days, mobile") << QString(MetricNames::last28Days) << 28 << 600 << 4.0;
        QTest::newRow("placeholder") << QStringLiteral("unknown") << 28 << 900 << 7.0;
    }
    void lineChartLabelsByPeriodAndWidth()
    {
        QFETCH(QString, period);
        QFETCH(int, points);
        QFETCH(int, width);
        QFETCH(qreal, interval);
        // The same points serve as current and previous spots, so only the period and the width
        // vary between rows.
        Figure figure{QStringLiteral("EARNINGS"), period, 0, {"0", "0.00%"}, dayPoints(points), dayPoints(points)};
        auto *card = new LineChartCard(figure);
        auto shown = StatisticsFixture::show(card, width);
        QCOMPARE(card->lineAxisX()->tickInterval(), interval);
        QCOMPARE(card->lineAxisX()->tickType(), QValueAxis::TicksDynamic);
        // The line runs through every day in order, each step coloured by its direction; a run
        // of steps of one colour is one series, so neighbouring series differ in colour.
        QList<QPointF> traced;
        QColor previous;
        for (QAbstractSeries *series : card->lineChart()->chart()->series()) {
            auto *line = qobject_cast<QLineSeries *>(series);
            QVERIFY(line);
            const QList<QPointF> run = line->points();
            QVERIFY(run.size() >= 2);
            // Neighbouring series must differ in colour, because same-coloured steps would have
            // been merged into one run.
            QVERIFY(line->pen().color() != previous);
            for (qsizetype k = 0; k + 1 < run.size(); ++k)
                QCOMPARE(line->pen().color(), Sparkline::segmentColor(run[k], run[k + 1]));
            // Each run starts on the last point of the one before, so that shared point is dropped
            // before the run is appended; the chain must rebuild currentSpots exactly.
            if (!traced.isEmpty()) {
                QCOMPARE(run.first(), traced.last());
                traced.removeLast();
            }
            traced += run;
            previous = line->pen().color();
        }
        QCOMPARE(traced, card->model().currentSpots);
        QVERIFY(traced.size() == points);
    }

    // The axes show as many day labels as fit, whole: every n-th day, never a label cut to "…".
    void axisLabelsAreNeverCut_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("period");
        for (int width : {480, 600, 900, 1100, 1280}) {
            QTest::addRow("28 days at %d", width) << 28 << width << QString(MetricNames::last28Days);
            QTest::addRow("7 days at %d", width) << 7 << width << QString(MetricNames::last7Days);
        }
        QTest::addRow("90 days at 1280") << 90 << 1280 << QString(MetricNames::last28Days);
        // Today's points are report rows, a hundred and more for a big publisher.
        QTest::addRow("132 rows today at 480") << 132 << 480 << QString(MetricNames::today);
        QTest::addRow("132 rows today at 1280") << 132 << 1280 << QString(MetricNames::today);
    }
    void axisLabelsAreNeverCut()
    {
        QFETCH(int, days);
        QFETCH(int, width);
        QFETCH(QString, period);
        Figure figure{QStringLiteral("EARNINGS"), period, 0, {"0", "0.00%"}, dayPoints(days), dayPoints(days)};
        auto *card = new LineChartCard(figure);
        auto shown = StatisticsFixture::show(card, width);
        QTest::qWait(LineChartCard::animationMs + 50);
        for (QChartView *view : {card->lineChart(), card->barChart()}) {
            for (QGraphicsItem *item : view->scene()->items()) {
                if (auto *text = dynamic_cast<QGraphicsTextItem *>(item); text && text->isVisible())
                    QVERIFY2(!chartLabelIsCut(text->toPlainText()), qPrintable(text->toPlainText()));
            }
        }
        const QStringList labels = card->barAxisX()->categoriesLabels();
        // The bar axis labels must include the last day's number and, e.g., at least 4 labels for
        // 7 days, or every day when there are fewer than 4.
        QVERIFY2(labels.contains(QString::number(days)), qPrintable(labels.join(' ')));
        QVERIFY2(labels.size() >= qMin(days, 4), qPrintable(labels.join(' ')));
    }

    // The whole tab at a big publisher's day (a row per ad unit): every panel settles with its
    // labels whole once the figures come in after the first frame.
    void bigDaySettlesWithWholeLabelsInEveryPanel()
    {
        StatisticsFixture fixture;
        auto &session = SessionStore::instance();
        Json rows = Json::array();
        for (int unit = 0; unit < 132; ++unit) {
            // 132 rows on the 11th, one per ad unit, with clicks of unit % 7, plus one row on the
            // 10th.
            Json row = clicksRow("20260911", unit % 7);
            row["AD_UNIT"] = "unit-" + std::to_string(unit);
            rows.push_back(row);
        }
        rows.push_back(clicksRow("20260910", 5));
        session.admobData = rows;
        // Six zeros put every selector on its first choice.
        session.chartDatas = QList<qint64>(6, 0);
        auto *screen = new ChartsScreen;
        auto shown = StatisticsFixture::show(screen, 1280, false, 1500);
        // Card 2 is the today panel; its 132 points mean the figures from the rows above have been
        // computed.
        QTRY_COMPARE(screen->card(2)->model().currentSpots.size(), 132);
        for (int n = 0; n < ChartsScreen::slotCount; ++n) {
            for (QChartView *view : {screen->card(n)->lineChart(), screen->card(n)->barChart()})
                view->chart()->setAnimationOptions(QChart::NoAnimation);
        }
        // Whole at the width it opened at, and after the window was made narrower and wider.
        for (int width : {1280, 480, 900, 1280}) {
            shown.window->resize(width, 1500);
            // As the program's window does when the width class changes.
            KitView::restyleTree(shown.window.get());
            QTest::qWait(LineChartCard::animationMs + 50);
            // Every panel's line and bar charts are checked at each width, and the width is added
            // to the failure message.
            for (int n = 0; n < ChartsScreen::slotCount; ++n) {
                for (QChartView *view : {screen->card(n)->lineChart(), screen->card(n)->barChart()}) {
                    for (QGraphicsItem *item : view->scene()->items()) {
                        if (auto *text = dynamic_cast<QGraphicsTextItem *>(item); text && text->isVisible())
                            QVERIFY2(!chartLabelIsCut(text->toPlainText()),
                                     qPrintable(QStringLiteral("%1 at %2").arg(text->toPlainText()).arg(width)));
                    }
                }
            }
        }
        grabShots(shown.window.get(), QStringLiteral("charts-big-day"), {480, 900, 1280}, 1500);
    }

    // The line's runs of one colour draw exactly what one series per step drew.
    void runsDrawTheSamePictureAsSteps()
    {
        StatisticsFixture fixture;
        Figure figure{QStringLiteral("EARNINGS"), QString(MetricNames::last28Days), 0, {"0", "0.00%"},
                      dayPoints(28), dayPoints(28)};
        auto *card = new LineChartCard(figure);
        QChart *chart = card->lineChart()->chart();
        chart->setAnimationOptions(QChart::NoAnimation);
        auto shown = StatisticsFixture::show(card, 1280);
        QTest::qWait(50);
        const QList<QPointF> points = card->model().currentSpots;
        // Fewer series than the 27 steps shows that steps of one colour were merged into runs.
        QVERIFY(chart->series().size() < points.size() - 1);
        const QImage runs = card->lineChart()->grab().toImage();

        // The axes are kept from the first series before every series is removed, then attached to
        // each step series so both pictures share the same scales.
        const auto axes = chart->series().first()->attachedAxes();
        chart->removeAllSeries();
        for (qsizetype k = 0; k + 1 < points.size(); ++k) {
            auto *step = new QLineSeries;
            step->append(points[k]);
            step->append(points[k + 1]);
            step->setPen(QPen(Sparkline::segmentColor(points[k], points[k + 1]), Sparkline::lineWidth,
                              Qt::SolidLine, Qt::RoundCap));
            chart->addSeries(step);
            for (QAbstractAxis *axis : axes)
                step->attachAxis(axis);
        }
        QTest::qWait(50);
        // The two grabs must match pixel for pixel.
        QCOMPARE(card->lineChart()->grab().toImage(), runs);
    }

    void choicesChangeThePanelAndTheListInPlace()
    {
        StatisticsFixture fixture;
        auto &session = SessionStore::instance();
        session.admobData = Json::array({clicksRow("20260911", 4), clicksRow("20260909", 3), clicksRow("20260905", 2),
                                         clicksRow("20260901", 7)});
        session.chartDatas = QList<qint64>(6, 0);
        // The spy counts changed signals from the stored indexes; changing the choices must not
        // emit any.
        QSignalSpy stored(&session.chartDatas, &ObservableBase::changed);
        auto *screen = new ChartsScreen;
        // Placeholders until the figures are computed after the first frame.
        QCOMPARE(screen->modelOf(0).metric, QStringLiteral("unknown"));
        auto shown = StatisticsFixture::show(screen, 1280);
        QTRY_COMPARE(screen->admobInfo().size(), 20);
        QTRY_COMPARE(screen->modelOf(0).metric, QString(MetricNames::earnings));
        QCOMPARE(*screen->modelOf(0).period, QString(MetricNames::today));

        pick(screen, 0, 4);
        pick(screen, 1, 2);
        QTRY_COMPARE(screen->periodOf(0), QString(MetricNames::last7Days));
        QCOMPARE(screen->metricOf(0), QString(MetricNames::clicks));
        // Selector 0 picked metric choice 4 and selector 1 period choice 2; both are written into
        // the first two stored indexes.
        QCOMPARE(session.chartDatas.get(), (QList<qint64>{4, 2, 0, 0, 0, 0}));
        QCOMPARE(stored.count(), 0);
        // Clicks over the last 7 days, shown as a plain number.
        QCOMPARE(screen->modelOf(0).value, 9.0);
        QCOMPARE(screen->card(0)->valueLabel()->text(), QStringLiteral("9.0"));
        QCOMPARE(screen->card(0)->model().currentSpots.size(), 7);
        QCOMPARE(screen->metricOf(1), QString(MetricNames::earnings));
        QCOMPARE(screen->periodOf(2), QString(MetricNames::today));
    }

    void selectorsStartFromTheStoredIndexes()
    {
        StatisticsFixture fixture;
        auto &session = SessionStore::instance();
        session.chartDatas = QList<qint64>{1, 3, 2, 0, 0, 0};
        auto *screen = new ChartsScreen;
        auto shown = StatisticsFixture::show(screen, 900);
        // Stored indexes 1 and 3 preselect impressions and the last 28 days for the first panel;
        // the second panel's stored 2 picks show rate.
        QCOMPARE(screen->selector(0)->selectedIndex(), 1);
        QCOMPARE(screen->selector(1)->selectedIndex(), 3);
        QTRY_COMPARE(screen->metricOf(0), QString(MetricNames::impressions));
        QCOMPARE(screen->periodOf(0), QString(MetricNames::last28Days));
        QCOMPARE(screen->metricOf(1), QString(MetricNames::showRate));
        QTRY_COMPARE(*screen->modelOf(0).period, QString(MetricNames::last28Days));
        // An interval of 2 matches the "28 days, tablet" row of the interval table at width 900.
        QCOMPARE(screen->card(0)->lineAxisX()->tickInterval(), 2.0);
    }
};

QUILLET_TEST(ChartScreenTest)
#include "ChartScreenTest.moc"

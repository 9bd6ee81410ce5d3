// Reading a chart point by point: the pointer and the arrow keys mark a day whose date and exact
// value show beside a crosshair and in the accessible description; "Save chart as…" writes the
// chart as a PNG and an SVG.
#include <QtTest>

#include <QAccessible>
#include <QImage>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include "StatisticsFixture.h"
#include "TestRegistry.h"
#include "metrics/MetricNames.h"
#include "screens/dashboard/ChartPicture.h"
#include "screens/dashboard/LineChartCard.h"
#include "screens/dashboard/PointedChartView.h"
#include "viewkit/NamedColors.h"

namespace {

// Seven days of earnings in micros, oldest first, ending on the fixture's 11 September 2026.
Figure weekOfEarnings()
{
    QList<QPointF> spots;
    const QList<double> micros{1000000, 2500000, 1250000, 0, 3000000, 500000, 4321000};
    for (int k = 0; k < micros.size(); ++k)
        spots.append({qreal(k + 1), micros[k]});
    return Figure{QString(MetricNames::earnings), QString(MetricNames::last7Days), 12571000, {"1.0", "5.00%"}, spots,
                  spots};
}

struct ChosenFile
{
    ChosenFile(QString path) { ChartPicture::setChooser([path](QWidget *, const QString &) { return path; }); }
    ~ChosenFile() { ChartPicture::setChooser({}); }
};

} // namespace

class ChartReadingTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pointTexts_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::newRow("first of the week") << QString(MetricNames::last7Days) << 0 << "Sat 5 Sep 2026: 1.000$";
        QTest::newRow("a day without earnings") << QString(MetricNames::last7Days) << 3 << "Tue 8 Sep 2026: 0.000$";
        QTest::newRow("the reference day") << QString(MetricNames::last7Days) << 6 << "Fri 11 Sep 2026: 4.321$";
        // 28 days end on the reference day too, whatever the series holds.
        QTest::newRow("28 days") << QString(MetricNames::last28Days) << 6 << "Fri 11 Sep 2026: 4.321$";
        QTest::newRow("today's rows") << QString(MetricNames::today) << 1 << "Fri 11 Sep 2026, row 2: 2.500$";
        QTest::newRow("yesterday's rows") << QString(MetricNames::yesterday) << 0 << "Thu 10 Sep 2026, row 1: 1.000$";
        QTest::newRow("placeholder") << QStringLiteral("unknown") << 2 << "Day 3: 1.250$";
        QTest::newRow("past the end") << QString(MetricNames::last7Days) << 7 << "";
    }
    void pointTexts()
    {
        QFETCH(QString, period);
        QFETCH(int, index);
        QFETCH(QString, text);
        Figure figure = weekOfEarnings();
        figure.period = period;
        QCOMPARE(LineChartCard::pointText(figure, index, QDate(2026, 9, 11)), text);
    }

    // The pointer marks the day under it on both charts; leaving takes the mark away.
    void pointerMarksTheDayUnderIt()
    {
        StatisticsFixture f;
        auto *card = new LineChartCard(weekOfEarnings());
        card->setReferenceDay(QDate(2026, 9, 11));
        auto shown = StatisticsFixture::show(card, 900);
        QTest::qWait(LineChartCard::animationMs + 50);
        for (PointedChartView *chart : {card->lineChart(), card->barChart()}) {
            const QPointF third = chart->positionOf(2);
            const QPointF fourth = chart->positionOf(3);
            QVERIFY2(fourth.x() > third.x() + 10, "the days are drawn apart");
            // Just off the third day, nearer to it than to the fourth.
            QTest::mouseMove(chart->viewport(), QPoint(qRound(third.x() + (fourth.x() - third.x()) / 3), 20));
            QTRY_COMPARE(chart->marked(), 2);
            QCOMPARE(chart->markedText(), QStringLiteral("Mon 7 Sep 2026: 1.250$"));
            PointedChartView *other = chart == card->lineChart() ? card->barChart() : card->lineChart();
            QCOMPARE(other->marked(), 2);
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(chart, &leave);
            QCOMPARE(chart->marked(), -1);
        }
    }

    // A focused chart takes Left and Right (and Home, End) and says the marked day to a reader.
    void keysMoveTheMarkAndTheDescriptionSaysIt()
    {
        StatisticsFixture f;
        auto *card = new LineChartCard(weekOfEarnings());
        card->setReferenceDay(QDate(2026, 9, 11));
        auto shown = StatisticsFixture::show(card, 1280);
        PointedChartView *chart = card->lineChart();
        QVERIFY(chart->focusPolicy() & Qt::TabFocus);
        chart->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(chart->hasFocus());
        QCOMPARE(QAccessible::queryAccessibleInterface(chart)->role(), QAccessible::Chart);
        QCOMPARE(chart->accessibleName(), QStringLiteral("Earnings line chart"));

        struct Step
        {
            Qt::Key key;
            int marked;
        };
        const QList<Step> steps{{Qt::Key_Left, 6}, {Qt::Key_Left, 5}, {Qt::Key_Right, 6}, {Qt::Key_Right, 6},
                                {Qt::Key_Home, 0}, {Qt::Key_Left, 0}, {Qt::Key_End, 6}};
        for (const Step &step : steps) {
            QTest::keyClick(chart, step.key);
            QCOMPARE(chart->marked(), step.marked);
            QCOMPARE(chart->accessibleDescription(), LineChartCard::pointText(card->model(), step.marked, QDate(2026, 9, 11)));
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(chart)->text(QAccessible::Description),
                 QStringLiteral("Fri 11 Sep 2026: 4.321$"));
        QTest::keyClick(chart, Qt::Key_Escape);
        QCOMPARE(chart->marked(), -1);
        QVERIFY(chart->accessibleDescription().contains(QStringLiteral("Left and Right")));
    }

    // The picture is the chart at its size on the theme's card colour;
    // Ctrl+S on the focused chart and the menu's choice both end in the file chosen.
    void savesThePictureAsPngAndSvg_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("dark");
        QTest::newRow("png, light") << "chart.png" << false;
        QTest::newRow("png, dark") << "chart.png" << true;
        QTest::newRow("svg, dark") << "chart.svg" << true;
    }
    void savesThePictureAsPngAndSvg()
    {
        QFETCH(QString, file);
        QFETCH(bool, dark);
        StatisticsFixture f;
        Styles::applyTheme(dark);
        auto *card = new LineChartCard(weekOfEarnings());
        auto shown = StatisticsFixture::show(card, 900);
        QTest::qWait(LineChartCard::animationMs + 50);
        QTemporaryDir dir;
        const QString path = dir.filePath(file);
        QString suggested;
        ChartPicture::setChooser([&](QWidget *, const QString &name) {
            suggested = name;
            return path;
        });
        PointedChartView *chart = card->barChart();
        chart->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(chart->hasFocus());
        QTest::keyClick(chart, Qt::Key_S, Qt::ControlModifier);
        ChartPicture::setChooser({});
        Styles::applyTheme(false);
        QVERIFY(suggested.startsWith(QStringLiteral("earnings-last-7-days-vs-previous-7-days-")));
        QVERIFY(suggested.endsWith(QStringLiteral(".png")));
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        const QSize size = chart->viewport()->size();
        if (file.endsWith(QStringLiteral(".svg"))) {
            QSvgRenderer svg(path);
            QVERIFY(svg.isValid());
            QCOMPARE(svg.viewBox(), QRect(QPoint(0, 0), size));
            return;
        }
        QImage picture(path);
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.size(), size * chart->devicePixelRatioF());
        const QColor cardColour = dark ? QColor::fromRgba(0xFF292929) : QColor(Qt::white);
        QCOMPARE(picture.pixelColor(1, 1), cardColour);
        // The bars are drawn: some pixel holds the accent blue.
        bool bar = false;
        for (int y = 0; y < picture.height() && !bar; y += 2)
            for (int x = 0; x < picture.width() && !bar; x += 2)
                bar = picture.pixelColor(x, y) == NamedColors::blueAccent();
        QVERIFY(bar);
        // Nothing written when the choice is cancelled.
        QFile::remove(path);
        ChosenFile cancelled{QString()};
        QVERIFY(!ChartPicture::saveAs(chart, card->pictureName()));
        QVERIFY(!QFileInfo::exists(path));
    }
};

QUILLET_TEST(ChartReadingTest)
#include "ChartReadingTest.moc"

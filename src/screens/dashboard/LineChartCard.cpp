#include "screens/dashboard/LineChartCard.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QChartView>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "metrics/MetricNames.h"
#include "api/LocalHour.h"
#include "metrics/MetricFormatter.h"
#include "metrics/NumberText.h"
#include "screens/dashboard/AspectGrid.h"
#include "screens/dashboard/ChartPicture.h"
#include "screens/dashboard/DerivedFigures.h"
#include "screens/dashboard/PointedChartView.h"
#include "screens/dashboard/ChangeLine.h"
#include "screens/dashboard/Sparkline.h"
#include "screens/dashboard/FigureTile.h"
#include "viewkit/FormResponsive.h"
#include "viewkit/NamedColors.h"
#include "viewkit/Responsive.h"
#include "viewkit/Styles.h"
#include "viewkit/Card.h"
#include "viewkit/Fonts.h"
#include "viewkit/MarkupLabel.h"

namespace {

// The period's own label interval, widened to a multiple of it when that many labels would not
// fit the plot (a day with a hundred report rows would show a row of "…").
qreal fittingLineInterval(qreal described, const QList<QPointF> &points, qreal plotWidth, const QFont &font)
{
    if (points.size() < 2 || plotWidth <= 0 || described <= 0)
        return described;
    qreal low = points.front().x(), high = low, widest = 0;
    const QFontMetricsF metrics(font);
    for (const QPointF &p : points) {
        low = qMin(low, p.x());
        high = qMax(high, p.x());
        widest = qMax(widest, metrics.horizontalAdvance(QString::number(qRound64(p.x()))));
    }
    // Qt gives a label its tick's share of the axis less 4 px of padding on each side, and
    // measures it with half a pixel of text margin on each side; one pixel more for rounding.
    const qreal labelWidth = widest + 2 * 4 + 2 * 0.5 + 1;
    const int fitting = qMax(1, int(plotWidth / qMax<qreal>(1, labelWidth)));
    const qreal needed = (high - low) / fitting;
    return needed <= described ? described : std::ceil(needed / described) * described;
}

} // namespace

namespace {

PointedChartView *chartView(QChart *chart, const QString &name)
{
    chart->legend()->hide();
    chart->setBackgroundVisible(false);
    chart->setBackgroundRoundness(0);
    chart->setMargins({4, 4, 4, 0});
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setAnimationOptions(QChart::SeriesAnimations);
    chart->setAnimationDuration(LineChartCard::animationMs);
    auto *view = new PointedChartView(chart);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    view->setStyleSheet(QStringLiteral("background: transparent"));
    return view;
}

std::pair<qreal, qreal> yRange(const QList<QPointF> &points, bool fromZero)
{
    qreal low = fromZero ? 0 : points.isEmpty() ? 0 : points.first().y();
    qreal high = fromZero ? 0 : low;
    for (const QPointF &p : points) {
        low = std::min(low, p.y());
        high = std::max(high, p.y());
    }
    if (high <= low) {
        // A flat series still needs a span; keep it in the middle.
        const qreal pad = low == 0 ? 1 : std::abs(low) / 2;
        return {fromZero && low >= 0 ? 0 : low - pad, high + pad};
    }
    const qreal pad = (high - low) * 0.08;
    return {fromZero && low >= 0 ? 0 : low - pad, high + pad};
}

QWidget *chartBox(QWidget *view, QList<AspectGrid *> &boxes)
{
    auto *card = new Card(view);
    auto *box = new AspectGrid({card}, 1, 2.5, 0);
    boxes.append(box);
    return box;
}

} // namespace

LineChartCard::LineChartCard(Figure model, QWidget *parent)
    : KitView(parent), m_model(std::move(model)), m_value(new MarkupLabel), m_change(new ChangeLine(m_model.metric, m_model.change, 15)),
      m_line(new QChart), m_lineX(new QValueAxis), m_lineY(new QValueAxis), m_bar(new QChart),
      m_barX(new QCategoryAxis), m_barY(new QValueAxis),
      m_referenceDay(QDate::fromString(LocalHour::currentDateAsString(), QStringLiteral("yyyyMMdd")))
{
    setObjectName(QStringLiteral("lineChartCard"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *head = new QWidget;
    auto *headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(14, 10, 14, 10);
    m_value->setObjectName(QStringLiteral("chartValue"));
    m_value->setSingleLine(true);
    headRow->addWidget(m_value, 1);
    m_change->label()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    headRow->addWidget(m_change, 1);
    column->addWidget(new Card(head));
    column->addSpacing(20);

    m_lineView = chartView(m_line, QStringLiteral("lineChart"));
    m_line->addAxis(m_lineX, Qt::AlignBottom);
    m_line->addAxis(m_lineY, Qt::AlignLeft);
    m_lineX->setTickType(QValueAxis::TicksDynamic);
    m_lineX->setTickAnchor(0);
    m_lineX->setLabelFormat(QStringLiteral("%g"));
    m_lineX->setGridLineVisible(false);
    m_lineX->setMinorGridLineVisible(false);
    m_lineX->setLineVisible(false);
    m_lineY->setVisible(false);

    m_barView = chartView(m_bar, QStringLiteral("barChart"));
    m_bar->addAxis(m_barX, Qt::AlignBottom);
    m_bar->addAxis(m_barY, Qt::AlignLeft);
    m_barX->setGridLineVisible(false);
    m_barX->setLineVisible(false);
    // Labels under their bars, only as many as fit: every n-th day rather than each one cut to "…".
    m_barX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_barX->setStartValue(-0.5);
    m_barY->setVisible(false);
    connect(m_line, &QChart::plotAreaChanged, this, [this](const QRectF &area) {
        const qreal interval =
            fittingLineInterval(labelInterval(m_model.period.value_or(QString()), Responsive::widthClass(this)),
                                m_model.currentSpots, area.width(), m_lineX->labelsFont());
        if (!qFuzzyCompare(interval, m_lineX->tickInterval()))
            m_lineX->setTickInterval(interval);
    });
    connect(m_bar, &QChart::plotAreaChanged, this, [this] {
        fitBarWidth();
        labelBars();
    });

    for (PointedChartView *view : {m_lineView, m_barView}) {
        connect(view, &PointedChartView::saveRequested, this, [this, view] { saveChart(view); });
        // Both charts mark the same day.
        PointedChartView *other = view == m_lineView ? m_barView : m_lineView;
        connect(view, &PointedChartView::markedChanged, other, [other](int index) { other->mark(index); });
    }
    column->addWidget(new FormResponsive({chartBox(m_lineView, m_chartBoxes), chartBox(m_barView, m_chartBoxes)}));
    fillCharts();
    restyle();
}

void LineChartCard::setModel(Figure model)
{
    m_model = std::move(model);
    m_change->setChange(m_model.metric, m_model.change);
    fillCharts();
    restyle();
}

qreal LineChartCard::labelInterval(const QString &period, WidthClass widthClass)
{
    if (period == MetricNames::today || period == MetricNames::yesterday)
        return 1;
    if (period == MetricNames::last7Days)
        return widthClass == WidthClass::Tablet ? 1.5 : 1;
    if (period == MetricNames::last28Days)
        return widthClass == WidthClass::Mobile ? 4 : 2;
    return 7;
}

void LineChartCard::fillCharts()
{
    // A day without a value (a derived metric without a denominator) draws at 0; its reading
    // says "—".
    QList<QPointF> points = m_model.currentSpots;
    for (QPointF &p : points) {
        if (!std::isfinite(p.y()))
            p.setY(0);
    }

    // Each step is coloured by its direction; a run of steps of one colour is one series (a big
    // publisher's day has over a hundred steps, and every series is an object to build, lay out,
    // paint and delete). A solid pen draws a series step by step, so the picture is the same.
    m_line->removeAllSeries();
    for (qsizetype k = 0; k + 1 < points.size();) {
        const QColor colour = Sparkline::segmentColor(points[k], points[k + 1]);
        QList<QPointF> run{points[k], points[k + 1]};
        for (++k; k + 1 < points.size() && Sparkline::segmentColor(points[k], points[k + 1]) == colour; ++k)
            run.append(points[k + 1]);
        auto *series = new QLineSeries;
        series->replace(run);
        series->setPen(QPen(colour, Sparkline::lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        m_line->addSeries(series);
        series->attachAxis(m_lineX);
        series->attachAxis(m_lineY);
    }
    qreal minX = points.isEmpty() ? 0 : points.first().x();
    qreal maxX = minX;
    for (const QPointF &p : points) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
    }
    if (maxX <= minX)
        maxX = minX + 1;
    m_lineX->setRange(minX, maxX);
    const auto [lineLow, lineHigh] = yRange(points, false);
    m_lineY->setRange(lineLow, lineHigh);

    m_bar->removeAllSeries();
    m_barSeries = new QBarSeries;
    auto *set = new QBarSet(QString());
    set->setColor(NamedColors::blueAccent());
    set->setBorderColor(Qt::transparent);
    for (const QPointF &p : points)
        set->append(p.y());
    m_barSeries->append(set);
    m_bar->addSeries(m_barSeries);
    m_barX->setRange(-0.5, qMax<qreal>(0.5, points.size() - 0.5));
    m_barStep = 0;
    labelBars();
    m_barSeries->attachAxis(m_barX);
    m_barSeries->attachAxis(m_barY);
    const auto [barLow, barHigh] = yRange(points, true);
    m_barY->setRange(barLow, barHigh);
    fitBarWidth();

    QList<QPointF> bars;
    for (qsizetype i = 0; i < points.size(); ++i)
        bars.append({qreal(i), points[i].y()});
    const auto describe = [this](int index) { return pointText(m_model, index, m_referenceDay); };
    m_lineView->setPoints(points, describe);
    m_barView->setPoints(bars, describe);
    nameCharts();
}

void LineChartCard::setReferenceDay(QDate day)
{
    m_referenceDay = day;
    nameCharts();
}

QString LineChartCard::pointText(const Figure &model, int index, QDate referenceDay)
{
    const QList<QPointF> &points = model.currentSpots;
    if (index < 0 || index >= points.size())
        return {};
    const double y = points[index].y();
    const QString value = DerivedFigures::isDerived(model.metric)
        ? DerivedFigures::valueText(model.metric, y)
        : MetricFormatter(QString::fromStdString(NumberText::shortest(y))).getFormattedValue(model.metric);
    const QString period = model.period.value_or(QString());
    const int count = int(points.size());
    const auto dayText = [](QDate day) { return day.toString(QStringLiteral("ddd d MMM yyyy")); };
    // The day series end on the reference day; today's and yesterday's points are that day's rows.
    if (referenceDay.isValid() && (period == MetricNames::last7Days || period == MetricNames::last28Days))
        return dayText(referenceDay.addDays(index - (count - 1))) + QStringLiteral(": ") + value;
    if (referenceDay.isValid() && (period == MetricNames::today || period == MetricNames::yesterday)) {
        const QDate day = period == MetricNames::today ? referenceDay : referenceDay.addDays(-1);
        return dayText(day) + QStringLiteral(", row %1: ").arg(index + 1) + value;
    }
    return QStringLiteral("Day %1: ").arg(index + 1) + value;
}

void LineChartCard::nameCharts()
{
    QString name = m_model.metric.toLower();
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    m_lineView->setAccessibleName(name + QStringLiteral(" line chart"));
    m_barView->setAccessibleName(name + QStringLiteral(" bar chart"));
    const int count = int(m_model.currentSpots.size());
    const QString summary = count == 0
        ? QStringLiteral("No values")
        : QStringLiteral("%1 values; Left and Right read them one by one").arg(count);
    m_lineView->setSummary(summary);
    m_barView->setSummary(summary);
}

QString LineChartCard::pictureName() const
{
    return ChartPicture::suggestedName(m_model.metric, m_model.period.value_or(QString()),
                                       m_referenceDay.toString(Qt::ISODate));
}

void LineChartCard::saveChart(PointedChartView *view)
{
    ChartPicture::saveAs(view, pictureName());
}

void LineChartCard::fitBarWidth()
{
    if (!m_barSeries || m_model.currentSpots.isEmpty())
        return;
    const qreal slot = m_bar->plotArea().width() / m_model.currentSpots.size();
    if (slot > 0)
        m_barSeries->setBarWidth(std::clamp<qreal>(barWidth / slot, 0.05, 1));
}

int LineChartCard::barLabelStep(int count, qreal plotWidth, qreal labelWidth)
{
    if (count <= 0 || plotWidth <= 0)
        return 1;
    const int fitting = qMax(1, int(plotWidth / qMax<qreal>(1, labelWidth)));
    return qMax(1, (count + fitting - 1) / fitting);
}

void LineChartCard::labelBars()
{
    const QList<QPointF> &points = m_model.currentSpots;
    // The widest day number with room on both sides.
    const QFontMetricsF metrics(m_barX->labelsFont());
    qreal widest = 0;
    for (const QPointF &p : points)
        widest = qMax(widest, metrics.horizontalAdvance(QString::number(qRound64(p.x()))));
    const qreal plotWidth = m_bar->plotArea().width() > 0 ? m_bar->plotArea().width() : m_barView->width();
    const int step = barLabelStep(int(points.size()), plotWidth, widest + metrics.averageCharWidth() * 2);
    // Changing the labels lays the chart out again at once, with a passing plot area: that call
    // must not relabel halfway through this one.
    if (step == m_barStep || m_labelling)
        return;
    m_barStep = step;
    m_labelling = true;
    for (const QString &label : m_barX->categoriesLabels())
        m_barX->remove(label);
    // Counted back from the last day, so that the latest one always has its label; appended in
    // order, as the axis wants rising values.
    QList<qsizetype> labelled;
    for (qsizetype i = points.size() - 1; i >= 0; i -= step)
        labelled.prepend(i);
    for (const qsizetype i : labelled) {
        const QString label = QString::number(qRound64(points[i].x()));
        if (!m_barX->categoriesLabels().contains(label))
            m_barX->append(label, qreal(i));
    }
    m_labelling = false;
}

void LineChartCard::styleCharts()
{
    const QColor text = Styles::titleWidetColor(this);
    const QFont labels = Fonts::abeezee(11);
    for (QAbstractAxis *axis : {static_cast<QAbstractAxis *>(m_lineX), static_cast<QAbstractAxis *>(m_barX)}) {
        axis->setLabelsColor(text);
        axis->setLabelsFont(labels);
    }
    m_barStep = 0; // the labels' width may have changed
    labelBars();
}

void LineChartCard::restyle()
{
    const WidthClass widthClass = Responsive::widthClass(this);
    // Before the chart's first layout its plot has no width; the view's stands in (a child's small
    // default before it is placed), so that first layout measures a few labels rather than one
    // per point, and the plot's own width sets the interval right after it.
    const qreal plotWidth = m_line->plotArea().width() > 0 ? m_line->plotArea().width() : m_lineView->width();
    m_lineX->setTickInterval(fittingLineInterval(labelInterval(m_model.period.value_or(QString()), widthClass),
                                                 m_model.currentSpots, plotWidth, m_lineX->labelsFont()));
    for (AspectGrid *box : m_chartBoxes)
        box->setGeometryRules(1, widthClass == WidthClass::Mobile ? 2.25 : 2.5, 0);
    m_value->setRuns({{FigureTile::valueText(m_model), Fonts::abeezee(widthClass == WidthClass::Mobile ? 18 : 22, 500),
                       Styles::titleWidetColor(this)}});
    styleCharts();
}

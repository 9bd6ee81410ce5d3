#include "viewkit/RingChart.h"

#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPieSeries>
#include <QPieSlice>
#include <QtMath>

#include "viewkit/Styles.h"
#include "viewkit/Fonts.h"

// Draws sections as two stacked QPieSeries: a base ring, and a raised ring that repeats every
// slice but paints only the touched one, with a larger outer radius. Hit testing uses the chart's
// own geometry: sectionAt converts a point to an angle and a distance and walks spans(). Mouse
// move, press and release emit touched(index), and leaving emits -1. The chart never sets its own
// touched index; setTouchedIndex does, and rebuilds both series. A centre label sits in the hole,
// and restyle recolours it and the slice borders on palette changes.
RingChart::RingChart(PieChartStyle style, QWidget *parent)
    : QChartView(parent), m_style(style), m_base(new QPieSeries), m_raised(new QPieSeries), m_centre(new QLabel(this))
{
    setObjectName(QStringLiteral("pieChart"));
    setRenderHint(QPainter::Antialiasing);
    setFixedHeight(m_style.height);
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(QStringLiteral("background: transparent"));
    // A figure, not a control: no Tab stop; a reader hears its centre text.
    setFocusPolicy(Qt::NoFocus);
    viewport()->setFocusPolicy(Qt::NoFocus);
    auto *chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundVisible(false);
    chart->setMargins({0, 0, 0, 0});
    chart->setBackgroundRoundness(0);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setAnimationOptions(QChart::NoAnimation);
    // Both series share start and end angles, so their slices line up.
    for (QPieSeries *series : {m_base, m_raised}) {
        series->setPieStartAngle(startAngle);
        series->setPieEndAngle(startAngle + 360);
        chart->addSeries(series);
    }
    setChart(chart);
    m_centre->setObjectName(QStringLiteral("pieCentre"));
    m_centre->setAlignment(Qt::AlignCenter);
    m_centre->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_centre->setFont(Fonts::standard(m_style.centreFontSize, 700));
    restyle();
}

void RingChart::setSections(const QList<RingChartData> &sections)
{
    m_sections = sections;
    // A touched index past a shorter list is dropped.
    if (m_touched >= m_sections.size())
        m_touched = -1;
    rebuildSlices();
}

void RingChart::setTouchedIndex(int index)
{
    // Any out-of-range index becomes -1. An unchanged index returns without a rebuild.
    if (index < -1 || index >= m_sections.size())
        index = -1;
    if (index == m_touched)
        return;
    m_touched = index;
    rebuildSlices();
}

void RingChart::setCentreText(const QString &text)
{
    // Above the minimum payout the mean runs to three digits: shrink the text until it fits the
    // hole rather than spill over the ring.
    const qreal room = 2 * m_style.centreRadius * 0.85;
    // The text may use 85% of the hole's diameter. For example, centreRadius 40 gives 68 px, and
    // the size drops one step at a time, never below 8.
    qreal size = m_style.centreFontSize;
    QFont font = Fonts::standard(size, 700);
    while (size > 8 && QFontMetricsF(font).horizontalAdvance(text) > room) {
        size -= 1;
        font = Fonts::standard(size, 700);
    }
    m_centre->setFont(font);
    m_centre->setText(text);
}

void RingChart::rebuildSlices()
{
    m_base->clear();
    m_raised->clear();
    const QColor border = Styles::lightDarkGreyColor(themed());
    for (qsizetype k = 0; k < m_sections.size(); ++k) {
        const qreal value = RingChartData::drawnValue(m_sections[k].value);
        // The base and raised slices get the same value, so their angles match.
        auto *slice = m_base->append(QString(), value);
        slice->setColor(m_sections[k].color);
        slice->setBorderColor(border);
        slice->setBorderWidth(2);
        // The raised ring repeats every section so the touched one spans the same angles.
        auto *raised = m_raised->append(QString(), value);
        if (k == m_touched) {
            raised->setColor(m_sections[k].color);
            raised->setBorderColor(border);
            raised->setBorderWidth(2);
        } else {
            // Untouched raised slices still take up their angles but draw nothing.
            raised->setPen(Qt::NoPen);
            raised->setBrush(Qt::NoBrush);
        }
    }
    m_raised->setVisible(m_touched >= 0);
}

QPointF RingChart::centre() const
{
    return QRectF(rect()).center();
}

void RingChart::resize()
{
    const qreal side = qMin(width(), height());
    if (side <= 0)
        return;
    chart()->setPlotArea(QRectF(rect()));
    // Pie and hole sizes are fractions of the plot area's smaller side, capped at 1. For example,
    // with side 200, centreRadius 40, radius 30 and touchedRadius 40, the hole is 0.4, the base
    // 0.7 and the raised ring 0.8.
    const qreal hole = qMin<qreal>(1, 2 * m_style.centreRadius / side);
    m_base->setPieSize(qMin<qreal>(1, 2 * (m_style.centreRadius + m_style.radius) / side));
    m_base->setHoleSize(hole);
    m_raised->setPieSize(qMin<qreal>(1, 2 * (m_style.centreRadius + m_style.touchedRadius) / side));
    m_raised->setHoleSize(hole);
    const qreal r = m_style.centreRadius;
    // The label is 2r wide and r tall, centred on the chart.
    m_centre->setGeometry(QRectF(centre() - QPointF(r, r / 2), QSizeF(2 * r, r)).toRect());
}

void RingChart::resizeEvent(QResizeEvent *event)
{
    QChartView::resizeEvent(event);
    resize();
}

QList<qreal> RingChart::spans() const
{
    qreal total = 0;
    for (const RingChartData &section : m_sections)
        total += RingChartData::drawnValue(section.value);
    QList<qreal> result;
    for (const RingChartData &section : m_sections)
        result.append(total > 0 ? 360 * RingChartData::drawnValue(section.value) / total : 0);
    return result;
}

int RingChart::sectionAt(QPointF position) const
{
    const QPointF d = position - centre();
    const qreal distance = std::hypot(d.x(), d.y());
    if (distance < m_style.centreRadius)
        return -1;
    // Clockwise from twelve o'clock, as the chart measures.
    qreal angle = qRadiansToDegrees(std::atan2(d.x(), -d.y())) - startAngle;
    while (angle < 0)
        angle += 360;
    const QList<qreal> span = spans();
    qreal from = 0;
    for (qsizetype k = 0; k < span.size(); ++k) {
        // Zero spans are skipped. The outer edge matches the ring as drawn, so a touched section
        // is hit further out.
        if (span[k] > 0 && angle >= from && angle < from + span[k]) {
            const qreal outer = m_style.centreRadius + (k == m_touched ? m_style.touchedRadius : m_style.radius);
            return distance <= outer ? int(k) : -1;
        }
        from += span[k];
    }
    return -1;
}

QPointF RingChart::sectionCentre(int index) const
{
    const QList<qreal> span = spans();
    qreal from = 0;
    for (int k = 0; k < index && k < span.size(); ++k)
        from += span[k];
    // span.value gives 0 for an out-of-range index. The point lies halfway across the base ring.
    const qreal middle = qDegreesToRadians(startAngle + from + span.value(index) / 2);
    const qreal r = m_style.centreRadius + m_style.radius / 2;
    return centre() + QPointF(r * std::sin(middle), -r * std::cos(middle));
}

void RingChart::mouseMoveEvent(QMouseEvent *event)
{
    Q_EMIT touched(sectionAt(event->position()));
}

void RingChart::mousePressEvent(QMouseEvent *event)
{
    Q_EMIT touched(sectionAt(event->position()));
}

void RingChart::mouseReleaseEvent(QMouseEvent *event)
{
    Q_EMIT touched(sectionAt(event->position()));
}

void RingChart::leaveEvent(QEvent *event)
{
    QChartView::leaveEvent(event);
    // Leaving the view reports no section.
    Q_EMIT touched(-1);
}

void RingChart::changeEvent(QEvent *event)
{
    QChartView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        restyle();
}

const QWidget *RingChart::themed() const
{
    // The view's own palette is pinned by its style sheet and keeps the theme it was built in;
    // the holder's follows the theme.
    return parentWidget() ? parentWidget() : this;
}

void RingChart::restyle()
{
    QPalette palette = m_centre->palette();
    palette.setColor(QPalette::WindowText, Styles::titleWidetColor(themed()));
    m_centre->setPalette(palette);
    // The slices are rebuilt so their borders take the new theme colour.
    rebuildSlices();
}

#include "screens/dashboard/PointedChartView.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QValueAxis>

#include "viewkit/AccessibleControl.h"
#include "viewkit/FocusRing.h"
#include "viewkit/Fonts.h"
#include "viewkit/Styles.h"

PointedChartView::PointedChartView(QChart *chart, QWidget *parent) : QChartView(chart, parent)
{
    AccessibleControl::setRole(this, QAccessible::Chart);
    // The viewport is no stop of its own. Its focus proxy is the view, so setting its policy sets
    // the view's too: the view's own comes after.
    viewport()->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    // The view scrolls nothing: the whole chart is always in it.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void PointedChartView::setPoints(QList<QPointF> anchors, Describe describe)
{
    m_anchors = std::move(anchors);
    m_describe = std::move(describe);
    m_marked = -1;
    describeMark();
    viewport()->update();
}

void PointedChartView::setSummary(const QString &summary)
{
    m_summary = summary;
    describeMark();
}

void PointedChartView::mark(int index)
{
    if (index < -1 || index >= m_anchors.size())
        index = -1;
    if (index == m_marked)
        return;
    m_marked = index;
    describeMark();
    viewport()->update();
    Q_EMIT markedChanged(index);
}

QString PointedChartView::markedText() const
{
    return m_marked >= 0 && m_describe ? m_describe(m_marked) : QString();
}

const QWidget *PointedChartView::themed() const
{
    // The view is see-through (its own palette has no window colour); the card under it says
    // the theme.
    return parentWidget();
}

QValueAxis *PointedChartView::axis(Qt::Orientation orientation) const
{
    // The category axis is a value axis too.
    const QList<QAbstractAxis *> axes = chart()->axes(orientation);
    return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis *>(axes.first());
}

QPointF PointedChartView::positionOf(int index) const
{
    QValueAxis *x = axis(Qt::Horizontal);
    QValueAxis *y = axis(Qt::Vertical);
    if (!x || !y || index < 0 || index >= m_anchors.size())
        return {};
    const QRectF plot = chart()->mapRectToScene(chart()->plotArea());
    const QPointF value = m_anchors[index];
    const qreal spanX = x->max() - x->min();
    const qreal spanY = y->max() - y->min();
    const qreal fx = spanX > 0 ? (value.x() - x->min()) / spanX : 0.5;
    const qreal fy = spanY > 0 ? (value.y() - y->min()) / spanY : 0;
    return mapFromScene(QPointF(plot.left() + fx * plot.width(), plot.bottom() - fy * plot.height()));
}

int PointedChartView::indexAt(qreal x) const
{
    int best = -1;
    qreal bestDistance = 0;
    for (int i = 0; i < m_anchors.size(); ++i) {
        const qreal distance = std::abs(positionOf(i).x() - x);
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void PointedChartView::mouseMoveEvent(QMouseEvent *event)
{
    // Moves that Qt makes up when the layout moves the chart under a still pointer are not the
    // user's: they would take a day the keys marked away.
    if (!event->spontaneous()) {
        QChartView::mouseMoveEvent(event);
        return;
    }
    const QRectF plot = mapFromScene(chart()->mapRectToScene(chart()->plotArea())).boundingRect();
    const QPointF at = event->position();
    // Only over the plot (and its axis labels below): the margins belong to the card.
    m_byKeys = false;
    if (at.x() >= plot.left() - 8 && at.x() <= plot.right() + 8)
        mark(indexAt(at.x()));
    else
        mark(-1);
    QChartView::mouseMoveEvent(event);
}

void PointedChartView::leaveEvent(QEvent *event)
{
    // A day the keys marked stays marked; the pointer's goes with it.
    if (!m_byKeys)
        mark(-1);
    QChartView::leaveEvent(event);
}

void PointedChartView::wheelEvent(QWheelEvent *event)
{
    // The chart neither zooms nor scrolls: the page around it does.
    event->ignore();
}

void PointedChartView::keyPressEvent(QKeyEvent *event)
{
    const int count = int(m_anchors.size());
    if (event->matches(QKeySequence::Save)) {
        Q_EMIT saveRequested();
        return;
    }
    const bool wasByKeys = m_byKeys;
    m_byKeys = true;
    switch (event->key()) {
    case Qt::Key_Left:
        if (count > 0)
            mark(m_marked < 0 ? count - 1 : qMax(0, m_marked - 1));
        return;
    case Qt::Key_Right:
        if (count > 0)
            mark(m_marked < 0 ? 0 : qMin(count - 1, m_marked + 1));
        return;
    case Qt::Key_Home:
        if (count > 0)
            mark(0);
        return;
    case Qt::Key_End:
        if (count > 0)
            mark(count - 1);
        return;
    case Qt::Key_Escape:
        if (m_marked >= 0) {
            mark(-1);
            return;
        }
        break;
    default:
        break;
    }
    m_byKeys = wasByKeys;
    // Up, Down, Page keys and the rest go on to the page (it scrolls), not into the chart's scene.
    event->ignore();
}

void PointedChartView::focusInEvent(QFocusEvent *event)
{
    QChartView::focusInEvent(event);
    viewport()->update();
}

void PointedChartView::focusOutEvent(QFocusEvent *event)
{
    QChartView::focusOutEvent(event);
    // The mark goes when the user moves on (Tab, a click elsewhere), not when a menu opens, the
    // window is left for a moment or the theme changes under it.
    const Qt::FocusReason reason = event->reason();
    const bool movedOn = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
        || reason == Qt::MouseFocusReason;
    if (!underMouse() && movedOn)
        mark(-1);
    viewport()->update();
}

void PointedChartView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("chartMenu"));
    QAction *save = menu.addAction(tr("Save chart as…"));
    save->setShortcut(QKeySequence::Save);
    connect(save, &QAction::triggered, this, &PointedChartView::saveRequested);
    menu.exec(event->globalPos());
}

void PointedChartView::describeMark()
{
    const QString text = markedText();
    setAccessibleDescription(text.isEmpty() ? m_summary : text);
}

void PointedChartView::paintChart(QPainter &painter, const QRectF &target)
{
    m_plain = true;
    render(&painter, target, viewport()->rect());
    m_plain = false;
}

void PointedChartView::drawForeground(QPainter *painter, const QRectF &rect)
{
    QChartView::drawForeground(painter, rect);
    if (m_plain)
        return;
    painter->save();
    // Draw in the view's own coordinates.
    painter->setWorldTransform(QTransform());
    painter->setRenderHint(QPainter::Antialiasing);
    if (hasFocus())
        FocusRing::paint(*painter, QRectF(viewport()->rect()), 8, themed());
    if (m_marked >= 0) {
        const QRectF plot = mapFromScene(chart()->mapRectToScene(chart()->plotArea())).boundingRect();
        const QPointF at = positionOf(m_marked);
        const QColor ink = Styles::titleWidetColor(themed());
        QColor line = ink;
        line.setAlphaF(0.55);
        painter->setPen(QPen(line, 1, Qt::DashLine));
        painter->drawLine(QPointF(at.x(), plot.top()), QPointF(at.x(), plot.bottom()));
        painter->setPen(QPen(Styles::cardColor(themed()), 2));
        painter->setBrush(ink);
        painter->drawEllipse(at, 4.5, 4.5);

        const QString text = markedText();
        const QFont font = Fonts::abeezee(12, 600);
        painter->setFont(font);
        const QFontMetricsF metrics(font);
        const QSizeF size(metrics.horizontalAdvance(text) + 16, metrics.height() + 8);
        const QRectF bounds = QRectF(viewport()->rect()).adjusted(3, 3, -3, -3);
        // Beside the line, on the side with room; at the top of the plot, clear of the point
        // where it can be.
        qreal left = at.x() + 8;
        if (left + size.width() > bounds.right())
            left = at.x() - 8 - size.width();
        left = qBound(bounds.left(), left, qMax(bounds.left(), bounds.right() - size.width()));
        qreal top = plot.top();
        if (at.y() - 6 < top + size.height() && at.y() + 6 + size.height() < plot.bottom())
            top = at.y() + 8;
        top = qBound(bounds.top(), top, qMax(bounds.top(), bounds.bottom() - size.height()));
        const QRectF box(QPointF(left, top), size);
        painter->setPen(QPen(Styles::lightDarkGreyColor(themed()), 1));
        painter->setBrush(Styles::cardColor(themed()));
        painter->drawRoundedRect(box, 6, 6);
        painter->setPen(ink);
        painter->drawText(box, Qt::AlignCenter, text);
    }
    painter->restore();
}

/*
 * Draws a sparkline by scaling the stored points into the widget's inset rectangle and stroking
 * each consecutive pair as its own round-capped segment, coloured by direction. mapToArea is a
 * pure static helper that paintEvent calls on every repaint, so setPoints and setOpacity only
 * store their value and schedule an update.
 */
#include "screens/dashboard/Sparkline.h"

#include <QPainter>
#include <algorithm>

#include "viewkit/NamedColors.h"

Sparkline::Sparkline(QList<QPointF> points, QWidget *parent) : QWidget(parent), m_points(std::move(points))
{
    setAttribute(Qt::WA_TransparentForMouseEvents); // touch is off: the tile under it keeps the pointer
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void Sparkline::setPoints(QList<QPointF> points)
{
    m_points = std::move(points);
    update();
}

void Sparkline::setOpacity(qreal opacity)
{
    m_opacity = opacity;
    update();
}

QColor Sparkline::segmentColor(QPointF a, QPointF b)
{
    // Equal heights count as falling: from (0,2) to (1,2) the segment is orange.
    return b.y() > a.y() ? NamedColors::blueAccent() : NamedColors::orange800();
}

QList<QPointF> Sparkline::mapToArea(const QList<QPointF> &points, const QRectF &area)
{
    if (points.isEmpty())
        return {};
    // The x and y bounds are found separately, so the smallest x and the smallest y may come from
    // different points.
    const auto [minX, maxX] = std::minmax_element(points.begin(), points.end(),
                                                  [](QPointF a, QPointF b) { return a.x() < b.x(); });
    const auto [minY, maxY] = std::minmax_element(points.begin(), points.end(),
                                                  [](QPointF a, QPointF b) { return a.y() < b.y(); });
    const qreal x0 = minX->x();
    const qreal xSpan = maxX->x() - x0;
    const qreal y0 = minY->y();
    const qreal ySpan = maxY->y() - y0;
    QList<QPointF> mapped;
    mapped.reserve(points.size());
    for (const QPointF &p : points) {
        // With x running 10..30, a point at x 20 gives fx 0.5; if every x is equal, every point
        // sits at the horizontal middle.
        const qreal fx = xSpan > 0 ? (p.x() - x0) / xSpan : 0.5;
        // A flat series runs through the middle rather than along an edge.
        const qreal fy = ySpan > 0 ? (p.y() - y0) / ySpan : 0.5;
        // Widget y grows downward, so the largest value (fy 1) lands on area.top().
        mapped.append({area.left() + fx * area.width(), area.bottom() - fy * area.height()});
    }
    return mapped;
}

void Sparkline::paintEvent(QPaintEvent *)
{
    if (m_points.size() < 2)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_opacity);
    // With lineWidth 3 the inset is 2.5 px on each side, which keeps half the pen and its round
    // caps inside the widget.
    const qreal inset = lineWidth / 2 + 1;
    const QList<QPointF> mapped = mapToArea(m_points, QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    // mapped has one entry per point, so the indexes line up; the colour comes from the raw
    // values, not the mapped positions.
    for (qsizetype k = 0; k + 1 < m_points.size(); ++k) {
        painter.setPen(QPen(segmentColor(m_points[k], m_points[k + 1]), lineWidth, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(mapped[k], mapped[k + 1]);
    }
}

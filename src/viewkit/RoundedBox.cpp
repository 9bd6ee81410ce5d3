/*
 * Paints a widget as a rounded rectangle that is filled with a gradient, a single colour or
 * nothing, then stroked with an optional border. Each setter stores its value and schedules a
 * repaint. paintEvent and outline() both build their shape through outlineFor, so the drawn shape
 * and the reported shape match.
 */
#include "viewkit/RoundedBox.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

RoundedBox::RoundedBox(QWidget *parent) : QWidget(parent) {}

void RoundedBox::setRadius(qreal radius)
{
    m_radius = radius;
    update();
}

void RoundedBox::setColor(const QColor &color)
{
    m_color = color;
    // paintEvent prefers any gradient over the colour, so the gradient has to be dropped for the
    // new colour to show.
    m_gradient.clear();
    update();
}

void RoundedBox::setGradient(const QList<QColor> &colors, QPointF start, QPointF end)
{
    m_gradient = colors;
    m_start = start;
    m_end = end;
    update();
}

void RoundedBox::setBorder(const QColor &color, qreal width)
{
    m_border = color;
    m_borderWidth = width;
    update();
}

QPainterPath RoundedBox::outlineFor(const QRectF &rect, qreal radius, qreal borderWidth)
{
    // Insets by half the border width so that a border stroked along the path stays inside the
    // widget. The radius is clamped to half the shorter side: radius 25 on a 40-high box with no
    // border gives 20.
    const qreal inset = borderWidth / 2;
    const QRectF area = rect.adjusted(inset, inset, -inset, -inset);
    const qreal r = qMin(radius, qMin(area.width(), area.height()) / 2);
    QPainterPath path;
    path.addRoundedRect(area, r, r);
    return path;
}

QPainterPath RoundedBox::outline() const
{
    return outlineFor(QRectF(rect()), m_radius, m_borderWidth);
}

void RoundedBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = outline();
    // This is the same inset area as in outlineFor, so the gradient's fractions map onto the
    // filled shape.
    const qreal inset = m_borderWidth / 2;
    const QRectF area = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (m_gradient.size() >= 2) {
        // Start and end are fractions of that area; the defaults (0, 0.5) to (1, 0.5) run left to
        // right across the middle.
        QLinearGradient gradient(QPointF(area.left() + m_start.x() * area.width(), area.top() + m_start.y() * area.height()),
                                 QPointF(area.left() + m_end.x() * area.width(), area.top() + m_end.y() * area.height()));
        // Stops are spread evenly: three colours sit at 0, 0.5 and 1.
        for (qsizetype i = 0; i < m_gradient.size(); ++i)
            gradient.setColorAt(qreal(i) / (m_gradient.size() - 1), m_gradient[i]);
        painter.fillPath(path, gradient);
    } else if (m_gradient.size() == 1) {
        // A one-colour gradient fills flat and still takes precedence over the colour from
        // setColor.
        painter.fillPath(path, m_gradient.constFirst());
    } else if (m_color.alpha() > 0) {
        painter.fillPath(path, m_color);
    }
    if (m_borderWidth > 0 && m_border.alpha() > 0) {
        painter.setPen(QPen(m_border, m_borderWidth));
        painter.drawPath(path);
    }
}

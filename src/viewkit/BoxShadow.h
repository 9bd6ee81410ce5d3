#pragma once
// The drop shadow of a rounded box, painted by the box's parent under it from a cached picture.
// A graphics effect on the box gave the same pixels but rendered the box and all it holds off
// screen and blurred it again at every repaint inside it (a blinking cursor, a progress bar).
#include <QColor>
#include <QPointF>

class QPainter;
class RoundedBox;

struct BoxShadow
{
    qreal blurRadius = 10; // in device pixels, as the graphics effect counts it
    QPointF offset{0, 2};
    QColor color;

    // Paints the shadow of box (a child of the widget painter paints on) at its place.
    void paint(QPainter &painter, const RoundedBox *box) const;
};

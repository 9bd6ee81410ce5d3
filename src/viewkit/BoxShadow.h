#pragma once
// The drop shadow of a rounded box, painted by the box's parent under it from a cached picture.
// A graphics effect on the box gave the same pixels but rendered the box and all it holds off
// screen and blurred it again at every repaint inside it (a blinking cursor, a progress bar).
#include <QColor>
#include <QGraphicsEffect>
#include <QPointF>
#include <QRectF>
#include <functional>

class QPainter;
class RoundedBox;

struct BoxShadow
{
    qreal blurRadius = 10; // in device pixels, as the graphics effect counts it
    QPointF offset{0, 2};
    QColor color;

    // Paints the shadow of box (a child of the widget painter paints on) at its place.
    void paint(QPainter &painter, const RoundedBox *box) const;
    // Paints the shadow of a rounded rectangle given in the painter's coordinates.
    void paint(QPainter &painter, const QRectF &rect, qreal radius, qreal borderWidth = 0) const;
};

// For a widget that paints its own rounded rectangle and whose shadow may reach past its edges:
// draws the cached shadow, then the widget straight onto the painter (the drop-shadow effect
// rendered it into a picture first, at every frame of an animation inside).
class BoxShadowEffect : public QGraphicsEffect
{
    Q_OBJECT
public:
    // shape: the rounded rectangle in the widget's coordinates, and its radius.
    BoxShadowEffect(BoxShadow shadow, std::function<QRectF()> shape, qreal radius, QObject *parent = nullptr);
    QRectF boundingRectFor(const QRectF &rect) const override;

protected:
    void draw(QPainter *painter) override;

private:
    BoxShadow m_shadow;
    std::function<QRectF()> m_shape;
    qreal m_radius;
};

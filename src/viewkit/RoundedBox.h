#pragma once
// A box with rounded corners: a fill (colour or linear gradient), an optional border, padding.
#include <QColor>
#include <QGradientStops>
#include <QList>
#include <QPainterPath>
#include <QWidget>

class RoundedBox : public QWidget
{
    Q_OBJECT
public:
    explicit RoundedBox(QWidget *parent = nullptr);

    void setRadius(qreal radius);
    void setColor(const QColor &color);
    // A gradient from start to end, in fractions of the box (0,0 top-left; 1,1 bottom-right).
    void setGradient(const QList<QColor> &colors, QPointF start = {0, 0.5}, QPointF end = {1, 0.5});
    void setBorder(const QColor &color, qreal width = 1);
    QColor color() const { return m_color; }
    qreal radius() const { return m_radius; }
    qreal borderWidth() const { return m_borderWidth; }
    // The filled shape, in the box's coordinates.
    QPainterPath outline() const;
    static QPainterPath outlineFor(const QRectF &rect, qreal radius, qreal borderWidth);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_radius = 25;
    QColor m_color = Qt::transparent;
    QList<QColor> m_gradient;
    QPointF m_start{0, 0.5};
    QPointF m_end{1, 0.5};
    QColor m_border = Qt::transparent;
    qreal m_borderWidth = 0;
};

#pragma once
// A sparkline: one straight segment per pair of consecutive points, blue accent where the line
// rises and orange where it falls or stays flat. No axes, dots or border; fewer than two points
// draw nothing.
#include <QColor>
#include <QList>
#include <QPointF>
#include <QWidget>

class Sparkline : public QWidget
{
    Q_OBJECT
public:
    static constexpr qreal lineWidth = 3;

    explicit Sparkline(QList<QPointF> points, QWidget *parent = nullptr);

    const QList<QPointF> &points() const { return m_points; }
    void setPoints(QList<QPointF> points);
    // The whole line drawn at this opacity (the series a figure is compared with is faint).
    void setOpacity(qreal opacity);
    qreal opacity() const { return m_opacity; }

    // The colour of the segment from a to b.
    static QColor segmentColor(QPointF a, QPointF b);
    // The points in widget coordinates for a drawing area.
    static QList<QPointF> mapToArea(const QList<QPointF> &points, const QRectF &area);

    QSize sizeHint() const override { return {120, 48}; }
    QSize minimumSizeHint() const override { return {20, 16}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QPointF> m_points;
    qreal m_opacity = 1;
};

/*
 * A fixed-height rounded bar. The track is filled first, and the part for the value is then drawn
 * clipped to the track's shape. setValue clamps its input to 0–1 and repaints.
 */
#include "viewkit/ProgressTrack.h"

#include <QPainter>
#include <QPainterPath>

ProgressTrack::ProgressTrack(const QColor &track, const QColor &bar, int barHeight, QWidget *parent)
    : QWidget(parent), m_track(track), m_bar(bar)
{
    setBarHeight(barHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ProgressTrack::setValue(qreal value)
{
    // For example, 1.3 becomes 1 and -0.2 becomes 0.
    m_value = qBound<qreal>(0, value, 1);
    update();
}

void ProgressTrack::setBarHeight(int height)
{
    // The bar's height is the widget's fixed height.
    setFixedHeight(height);
}

void ProgressTrack::setBarColor(const QColor &color)
{
    m_bar = color;
    update();
}

void ProgressTrack::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(rect());
    // The radius is capped at half the height so the ends stay round. For example, an 8 px bar
    // gets radius 4.
    const qreal radius = qMin<qreal>(25, area.height() / 2);
    QPainterPath track;
    track.addRoundedRect(area, radius, radius);
    painter.fillPath(track, m_track);
    // A zero value draws the track only.
    if (m_value <= 0)
        return;
    // The clip keeps a short bar inside the track's rounded left end. For example, 0.02 of 300 px
    // is a 6 px bar, narrower than the corner.
    painter.setClipPath(track);
    QPainterPath bar;
    bar.addRoundedRect(QRectF(area.left(), area.top(), area.width() * m_value, area.height()), radius, radius);
    painter.fillPath(bar, m_bar);
}

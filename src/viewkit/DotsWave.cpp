/*
 * Draws three dots whose heights follow one looping animation value from 0 to 1. Every animation
 * step calls update, and paintEvent reads the current value as the phase of the cycle. The
 * animation runs only between showEvent and hideEvent.
 */
#include "viewkit/DotsWave.h"

#include <QPainter>
#include <cmath>

DotsWave::DotsWave(const QColor &color, int size, QWidget *parent) : QWidget(parent), m_color(color), m_size(size)
{
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setDuration(1200);
    // A loop count of -1 repeats until hideEvent stops it.
    m_animation.setLoopCount(-1);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // The widget is fixed at twice the dot size wide by the dot size tall; setDotSize applies the
    // same rule again.
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DotsWave::setDotSize(int size)
{
    m_size = size;
    setFixedSize(sizeHint());
    update();
}

void DotsWave::setColor(const QColor &color)
{
    m_color = color;
    update();
}

QSize DotsWave::sizeHint() const
{
    return {m_size * 2, m_size};
}

void DotsWave::showEvent(QShowEvent *)
{
    m_animation.start();
}

void DotsWave::hideEvent(QHideEvent *)
{
    m_animation.stop();
}

void DotsWave::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    const qreal t = m_animation.currentValue().toDouble();
    const qreal w = width();
    const qreal r = w / 12.0;
    for (int i = 0; i < 3; ++i) {
        // Each dot lags the one before it by 0.9 rad. The sine is clipped at 0, so each dot rests
        // low for half of every cycle. Example: size 20 gives a 40×20 widget, r ≈ 3.3, dot centres
        // at x 6.7, 20 and 33.3. At rest a dot sits 0.6 × (10 − r) below the middle, and at full
        // lift 0.4 × (10 − r) above it.
        const qreal phase = t * 2 * M_PI - i * 0.9;
        const qreal lift = std::max(0.0, std::sin(phase));
        const qreal cx = w / 6.0 + i * w / 3.0;
        const qreal cy = height() / 2.0 + (height() / 2.0 - r) * (0.6 - lift);
        painter.drawEllipse(QPointF(cx, cy), r, r);
    }
}

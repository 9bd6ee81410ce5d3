/*
 * Paints three dots that travel along the legs of a right triangle. A looping animation runs from
 * 0 to 3 and repaints the widget at every step, and it runs only while the widget is shown.
 */
#include "viewkit/HalfTriangleDots.h"

#include <QPainter>
#include <cmath>

HalfTriangleDots::HalfTriangleDots(const QColor &color, int size, QWidget *parent)
    : QWidget(parent), m_color(color), m_size(size)
{
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(3.0);
    m_animation.setDuration(1500);
    m_animation.setLoopCount(-1);
    m_animation.setEasingCurve(QEasingCurve::Linear);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this] { update(); });
    setFixedSize(sizeHint());
    // Presses pass through to the widget underneath, such as a button hosting the dots.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HalfTriangleDots::setDotSize(int size)
{
    m_size = size;
    setFixedSize(sizeHint());
    update();
}

void HalfTriangleDots::setColor(const QColor &color)
{
    m_color = color;
    update();
}

QSize HalfTriangleDots::sizeHint() const
{
    return {m_size, m_size};
}

void HalfTriangleDots::showEvent(QShowEvent *)
{
    m_animation.start();
}

void HalfTriangleDots::hideEvent(QHideEvent *)
{
    m_animation.stop();
}

void HalfTriangleDots::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    const qreal s = qMin(width(), height());
    // The dot radius is a ninth of the side, and the corners are inset by one radius plus a pixel
    // so every dot stays inside.
    const qreal r = s / 9.0;
    // The corners of a right triangle: top, bottom-left, bottom-right.
    const QPointF corners[3] = {{r + 1, r + 1}, {r + 1, s - r - 1}, {s - r - 1, s - r - 1}};
    const qreal t = m_animation.currentValue().toDouble();
    for (int i = 0; i < 3; ++i) {
        // Each dot is one unit ahead of the one before, so at any moment each dot is on a
        // different leg. The integer part picks the leg and the eased fraction picks the place
        // along it. For example, at t = 0.5 the dot with i = 2 has pos 2.5, so it is halfway from
        // bottom-right back to the top.
        qreal pos = std::fmod(t + i, 3.0);
        const int from = int(pos);
        const qreal f = QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(pos - from);
        const QPointF a = corners[from];
        const QPointF b = corners[(from + 1) % 3];
        painter.drawEllipse(a + (b - a) * f, r, r);
    }
}

/*
 * Draws a three-quarter arc that turns once a second while the widget is visible. The looping
 * animation's value is the angle in degrees, and each change of it repaints.
 */
#include "viewkit/Spinner.h"

#include <QPainter>

#include "viewkit/NamedColors.h"

Spinner::Spinner(int size, QWidget *parent) : QWidget(parent), m_size(size)
{
    setObjectName(QStringLiteral("spinner"));
    setFixedSize(size, size);
    // The spinner lets clicks pass through to whatever it covers.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_turn.setStartValue(0.0);
    m_turn.setEndValue(360.0);
    m_turn.setDuration(1000);
    // A loop count of -1 repeats until hideEvent stops it.
    m_turn.setLoopCount(-1);
    connect(&m_turn, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void Spinner::showEvent(QShowEvent *)
{
    m_turn.start();
}

void Spinner::hideEvent(QHideEvent *)
{
    m_turn.stop();
}

void Spinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is a tenth of the size and at least 2, so size 28 gives 2.8. The rect is inset by
    // that width so the stroke stays inside the widget.
    const qreal w = qMax<qreal>(2, m_size / 10.0);
    const QRectF r = QRectF(rect()).adjusted(w, w, -w, -w);
    painter.setPen(QPen(NamedColors::blueAccent(), w, Qt::SolidLine, Qt::RoundCap));
    // QPainter measures arcs in sixteenths of a degree, counter-clockwise, so negating the angle
    // turns the arc clockwise.
    const int start = int(-m_turn.currentValue().toDouble() * 16);
    painter.drawArc(r, start, 270 * 16);
}

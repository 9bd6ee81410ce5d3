/*
 * Paints a pill-shaped switch whose thumb slides between its ends to show the dark-mode value held
 * by `ThemeMode`. A click, Space, Return or Enter calls `toggle`, which only writes the value. The
 * value's `changed` signal, not the input handler, updates the accessible checked state and runs
 * the slide, so the switch also follows changes made elsewhere. While the slide runs, each
 * animation step triggers a repaint that reads its current value.
 */
#include "viewkit/ThemeSwitch.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "viewkit/AccessibleControl.h"
#include "viewkit/FocusRing.h"
#include "viewkit/NamedColors.h"
#include "viewkit/Icons.h"
#include "viewkit/ThemeMode.h"

ThemeSwitch::ThemeSwitch(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("themeSwitch"));
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(tr("Dark theme"));
    // Qt names no switch role: a check box that says it is a switch, checked when dark.
    AccessibleControl::setRole(this, QAccessible::CheckBox, tr("switch"));
    setAccessibleName(tr("Dark theme"));
    AccessibleControl::setChecked(this, isOn());
    m_slide.setDuration(150);
    m_slide.setStartValue(0.0);
    m_slide.setEndValue(1.0);
    connect(&m_slide, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(&ThemeMode::isModeDark(), &ObservableBase::changed, this, [this] {
        AccessibleControl::setChecked(this, isOn());
        m_slide.setDirection(isOn() ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
        m_slide.start();
    });
    // Places the animation at its end for dark and at its start for light, so the first paint
    // shows the right side without sliding.
    m_slide.setCurrentTime(isOn() ? m_slide.duration() : 0);
}

bool ThemeSwitch::isOn() const
{
    return ThemeMode::isModeDark().get();
}

void ThemeSwitch::toggle()
{
    ThemeMode::isModeDark().set(!isOn());
}

void ThemeSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool on = isOn();
    // Uses the animated position only while it runs; otherwise the thumb sits at 0 for light or 1
    // for dark.
    const qreal t = m_slide.state() == QAbstractAnimation::Running ? m_slide.currentValue().toDouble() : (on ? 1.0 : 0.0);
    const QRectF track = QRectF(rect()).adjusted(3, 6, -3, -6);
    QPainterPath path;
    path.addRoundedRect(track, track.height() / 2, track.height() / 2);
    QColor trackColor = on ? NamedColors::blueAccent() : NamedColors::orange200();
    if (on)
        trackColor.setAlphaF(0.55);
    painter.fillPath(path, trackColor);
    painter.setPen(QPen(on ? NamedColors::blueAccent() : NamedColors::orange(), 1.5));
    painter.drawPath(path);

    // The thumb is 4 px wider than the track, so it overhangs by 2 px at each end. At 56×34 the
    // track is 50×22 at (3, 6), the thumb is 26 wide, and x runs from 1 at t = 0 to 29 at t = 1.
    const qreal d = track.height() + 4;
    const qreal x = track.left() - 2 + t * (track.width() - d + 4);
    const QRectF thumb(x, track.center().y() - d / 2, d, d);
    painter.setPen(Qt::NoPen);
    painter.setBrush(on ? NamedColors::blueAccent() : NamedColors::deepOrange());
    painter.drawEllipse(thumb);
    // With a 26 px thumb the icon is `int(15.6)`, which is 15 px, centred on the thumb.
    const int iconSize = int(d * 0.6);
    painter.drawPixmap(QPointF(thumb.center().x() - iconSize / 2.0, thumb.center().y() - iconSize / 2.0),
                       Icons::pixmap(on ? QStringLiteral("moon") : QStringLiteral("sun"), Qt::white, iconSize,
                                     devicePixelRatioF()));
    if (hasFocus())
        FocusRing::paint(painter, QRectF(rect()), 17, this);
}

void ThemeSwitch::mouseReleaseEvent(QMouseEvent *event)
{
    // Toggles only when the press is released inside the widget, so moving the pointer off before
    // letting go does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        toggle();
}

void ThemeSwitch::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        toggle();
    else
        QWidget::keyPressEvent(event);
}

/*
 * Keeps at most one ring overlay, tracked in currentFrame. install connects the application's
 * focusChanged to follow. follow drops the old overlay and, for a focused button or combo box,
 * makes a new one as the control's sibling. The overlay's event filter keeps its geometry and
 * visibility in step with the control, and paintEvent draws the ring through FocusRing.
 */
#include "viewkit/FocusFrame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPainter>

#include "viewkit/FocusRing.h"

namespace {

constexpr int ringMargin = 3;
// A QPointer, so it turns null if the overlay is deleted along with its parent.
QPointer<FocusFrame> currentFrame;

} // namespace

// Parented to the target's parent so the ring can reach past the target's own rectangle; wantsRing
// ensures that parent exists.
FocusFrame::FocusFrame(QWidget *target) : QWidget(target->parentWidget()), m_target(target)
{
    setObjectName(QStringLiteral("focusFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    target->installEventFilter(this);
    place();
    show();
}

void FocusFrame::install()
{
    // A function-local static is initialised once, so however often install is called, only one
    // connection is made.
    static const bool installed = [] {
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *, QWidget *now) { follow(now); });
        return true;
    }();
    Q_UNUSED(installed);
}

QWidget *FocusFrame::ringed()
{
    return currentFrame && currentFrame->isVisible() ? currentFrame->m_target.data() : nullptr;
}

bool FocusFrame::wantsRing(const QWidget *widget)
{
    return widget && widget->parentWidget()
        && (qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QComboBox *>(widget));
}

void FocusFrame::follow(QWidget *now)
{
    if (currentFrame) {
        currentFrame->hide();
        // Hidden at once, because the deferred deletion happens only when control returns to the
        // event loop.
        currentFrame->deleteLater();
        currentFrame = nullptr;
    }
    if (wantsRing(now))
        currentFrame = new FocusFrame(now);
}

void FocusFrame::place()
{
    if (!m_target)
        return;
    // 3 px on every side. Example: a 100×30 target at (10, 10) gives a 106×36 frame at (7, 7).
    setGeometry(m_target->geometry().adjusted(-ringMargin, -ringMargin, ringMargin, ringMargin));
    setVisible(m_target->isVisible());
    // Kept above its siblings; a ZOrderChange on the target repeats this.
    raise();
}

bool FocusFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
            place();
            break;
        case QEvent::PaletteChange:
            update();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF area(rect());
    // The radius is half the shorter side: a 106×36 frame asks for 18, which FocusRing limits to
    // its inset rectangle, so the ring comes out pill-shaped.
    FocusRing::paint(painter, area, qMin(area.width(), area.height()) / 2, m_target ? m_target.data() : this);
}

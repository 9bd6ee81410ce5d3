/*
 * Implements the press logic shared by the loading buttons. press() either calls the action
 * directly or enters the busy state, starts a time-out and hands the action a stop callback. A
 * shared session counter lets only the latest press's stop or time-out end the busy state. The
 * destructor raises the counter, so stops that outlive the button do nothing. Subclasses draw
 * through showLoading, paintFocus and paintGradient.
 */
#include "viewkit/LoadingButton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QLinearGradient>
#include <QPainterPath>

#include "common/Timer.h"
#include "common/TimerSource.h"
#include "viewkit/AccessibleControl.h"
#include "viewkit/FocusRing.h"
#include "viewkit/NamedColors.h"
#include "viewkit/Markup.h"

LoadingButton::LoadingButton(PressAction onPressed, bool withLoading, int timeoutMs, bool pressableWhileLoading,
                             QWidget *parent)
    : KitView(parent), m_onPressed(std::move(onPressed)), m_withLoading(withLoading), m_timeoutMs(timeoutMs),
      m_pressableWhileLoading(pressableWhileLoading), m_session(std::make_shared<quint64>(0))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    AccessibleControl::setRole(this, QAccessible::Button);
}

LoadingButton::~LoadingButton()
{
    // Stop actions still held by a running operation become no-ops.
    ++*m_session;
    stopTimerCallback = [] {};
}

void LoadingButton::press()
{
    // While busy, a press is ignored unless pressableWhileLoading is set. When it is allowed, the
    // press starts a new session, which turns the earlier press's stop into a no-op.
    if (m_isLoading && !m_pressableWhileLoading)
        return;
    // Only the loading path below assigns stopTimerCallback, so here the action always gets the
    // no-op set at construction.
    if (!m_withLoading) {
        if (m_onPressed)
            m_onPressed(stopTimerCallback);
        return;
    }
    // For example, the counter goes from 3 to 4 and the end lambda captures 4. The lambda checks
    // the count, the weak pointer and the QPointer, so it returns early for a stop from press 3, a
    // stop after the button is gone, or a second call of the same stop.
    const quint64 session = ++*m_session;
    std::weak_ptr<quint64> sessions = m_session;
    QPointer<LoadingButton> self(this);
    auto end = [self, sessions, session] {
        auto current = sessions.lock();
        if (!current || *current != session || !self)
            return;
        ++*current; // a second stop, or the time-out after a stop, does nothing
        self->setLoading(false);
    };
    // Busy is set before the action runs, so an action that calls stop synchronously ends it at
    // once.
    setLoading(true);
    // A timer can remain here only from a press made while still loading. It is stopped and
    // released before m_timer is overwritten below.
    if (m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
    }
    m_timer = TimerSource::singleShot(m_timeoutMs, this, end);
    stopTimerCallback = end;
    if (m_onPressed)
        m_onPressed(stopTimerCallback);
}

void LoadingButton::setLoading(bool loading)
{
    // The early return keeps loadingChanged from firing twice for the same state.
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    // Ending the busy state also cancels the pending time-out.
    if (!loading && m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
        m_timer = nullptr;
    }
    showLoading(loading);
    update();
    Q_EMIT loadingChanged(loading);
}

void LoadingButton::setAccessibleText(const QString &markup)
{
    QString plain;
    // The run texts are concatenated and then whitespace is collapsed, e.g. "Pay ^^now^^  " is
    // announced as "Pay now".
    for (const TextRun &run : Markup::parseText(markup))
        plain += run.text;
    setAccessibleName(plain.simplified());
}

bool LoadingButton::event(QEvent *event)
{
    // A focused button keeps Enter and Space for itself rather than the form's confirm shortcut.
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            event->accept();
            return true;
        }
    }
    return KitView::event(event);
}

void LoadingButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Fires only for a left-button release inside the button, so moving off before releasing
    // cancels the press.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        press();
}

void LoadingButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        press();
    else
        KitView::keyPressEvent(event);
}

void LoadingButton::paintFocus(QPainter &painter, qreal radius)
{
    if (hasFocus())
        FocusRing::paint(painter, QRectF(rect()), radius, this);
}

void LoadingButton::paintGradient(QPainter &painter, const QList<QColor> &colors, QPointF start, QPointF end,
                                  qreal radius)
{
    // An empty colour list draws nothing.
    if (colors.isEmpty())
        return;
    const QRectF area(rect());
    // The radius is capped at half the height, so the shape is at most a pill.
    radius = qMin(radius, area.height() / 2);
    QPainterPath path;
    path.addRoundedRect(area, radius, radius);
    // start and end are fractions of the box, e.g. (0,0) to (1,0) runs left to right across the
    // full width.
    QLinearGradient gradient(QPointF(area.width() * start.x(), area.height() * start.y()),
                             QPointF(area.width() * end.x(), area.height() * end.y()));
    // Stops are spread evenly: three colours land at 0, 0.5 and 1. A single colour sits at 0 and
    // fills the whole path.
    for (qsizetype i = 0; i < colors.size(); ++i)
        gradient.setColorAt(colors.size() == 1 ? 0 : qreal(i) / (colors.size() - 1), colors[i]);
    painter.fillPath(path, gradient);
}

#include "viewkit/AfterNextFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <utility>

AfterNextFrame::AfterNextFrame(QWidget *widget, std::function<void()> then)
    : QObject(widget), m_widget(widget), m_then(std::move(then))
{
}

void AfterNextFrame::call(QWidget *widget, std::function<void()> then)
{
    auto *waiter = new AfterNextFrame(widget, std::move(then));
    if (widget->isVisible())
        waiter->watchWindow();
    else
        widget->installEventFilter(waiter);
}

void AfterNextFrame::watchWindow()
{
    m_watchingWindow = true;
    m_widget->removeEventFilter(this);
    // A frame is painted where the window handles its update request: the widget window or its
    // platform window, depending on who asked for it.
    QWidget *window = m_widget->window();
    window->installEventFilter(this);
    if (QWindow *handle = window->windowHandle())
        handle->installEventFilter(this);
    // Something of it must be painted for a frame to come; of a whole window, one pixel will do
    // (repainting all of it would make that frame the slow one).
    if (m_widget->isWindow())
        m_widget->update(QRect(0, 0, 1, 1));
    else
        m_widget->update();
}

bool AfterNextFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_watchingWindow && watched == m_widget && event->type() == QEvent::Show) {
        watchWindow();
    } else if (m_watchingWindow && event->type() == QEvent::UpdateRequest) {
        // Posted from inside the frame's handling, at low priority: it runs once the frame has
        // been painted and behind whatever that frame left waiting.
        m_watchingWindow = false;
        m_widget->window()->removeEventFilter(this);
        if (QWindow *handle = m_widget->window()->windowHandle())
            handle->removeEventFilter(this);
        QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority);
    }
    return QObject::eventFilter(watched, event);
}

bool AfterNextFrame::event(QEvent *event)
{
    if (event->type() != QEvent::User)
        return QObject::event(event);
    // A child of the widget: never here once the widget is gone.
    if (m_then)
        std::exchange(m_then, nullptr)();
    deleteLater();
    return true;
}

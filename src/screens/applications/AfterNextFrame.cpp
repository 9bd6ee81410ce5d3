#include "screens/applications/AfterNextFrame.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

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
        // Queued from inside the frame's handling: it runs once the frame has been painted.
        QTimer::singleShot(0, m_widget, std::move(m_then));
        m_watchingWindow = false;
        deleteLater();
    }
    return QObject::eventFilter(watched, event);
}

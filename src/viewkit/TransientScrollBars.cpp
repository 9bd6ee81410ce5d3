/*
 * One application-wide event filter attaches every scroll bar once, storing its state in two
 * properties and a child single-shot timer. Value changes, releasing the slider and the pointer
 * leaving all "flash" the bar: it is shown and the timer restarts. When the timer fires, the bar
 * is hidden unless it is being dragged or is under the pointer. Because all state lives on the bar
 * itself, the static helpers keep no records of their own.
 */
#include "viewkit/TransientScrollBars.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

namespace {

const char *const showingProperty = "scrolling";
const char *const attachedProperty = "quilletTransient";

TransientScrollBars *instance = nullptr;

} // namespace

void TransientScrollBars::install()
{
    // A second call, or a call before the application object exists, does nothing.
    if (instance || !qApp)
        return;
    instance = new TransientScrollBars(qApp);
    qApp->installEventFilter(instance);
    // Bars that already exist are attached here; bars created later are attached when they receive
    // their Polish event.
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *bar = qobject_cast<QScrollBar *>(widget))
            attach(bar);
    }
}

bool TransientScrollBars::isShowing(const QScrollBar *bar)
{
    return bar && bar->property(showingProperty).toBool();
}

bool TransientScrollBars::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Polish:
        if (auto *bar = qobject_cast<QScrollBar *>(watched))
            attach(bar);
        break;
    case QEvent::Enter:
        if (auto *bar = qobject_cast<QScrollBar *>(watched); bar && bar->property(attachedProperty).toBool())
            setShowing(bar, true);
        break;
    case QEvent::Leave:
        // Leaving during a drag does not start the timer; `sliderReleased` flashes the bar later.
        if (auto *bar = qobject_cast<QScrollBar *>(watched); bar && bar->property(attachedProperty).toBool()
                                                             && !bar->isSliderDown())
            flash(bar);
        break;
    default:
        break;
    }
    // Returns false so every event still reaches its target.
    return false;
}

void TransientScrollBars::attach(QScrollBar *bar)
{
    // Attaching is idempotent, so a bar polished again gets no second timer or duplicate
    // connections.
    if (bar->property(attachedProperty).toBool())
        return;
    bar->setProperty(attachedProperty, true);
    bar->setProperty(showingProperty, false);
    auto *linger = new QTimer(bar);
    linger->setObjectName(QStringLiteral("transientLinger"));
    linger->setSingleShot(true);
    linger->setInterval(lingerMs);
    connect(linger, &QTimer::timeout, bar, [bar] {
        if (!bar->isSliderDown() && !bar->underMouse())
            setShowing(bar, false);
    });
    connect(bar, &QScrollBar::valueChanged, bar, [bar] { flash(bar); });
    connect(bar, &QScrollBar::sliderPressed, bar, [bar] { setShowing(bar, true); });
    connect(bar, &QScrollBar::sliderReleased, bar, [bar] { flash(bar); });
}

void TransientScrollBars::flash(QScrollBar *bar)
{
    setShowing(bar, true);
    if (auto *linger = bar->findChild<QTimer *>(QStringLiteral("transientLinger"), Qt::FindDirectChildrenOnly))
        linger->start();
}

void TransientScrollBars::setShowing(QScrollBar *bar, bool showing)
{
    // Skips unchanged values, so scrolling does not repaint the bar on every value change.
    if (bar->property(showingProperty).toBool() == showing)
        return;
    bar->setProperty(showingProperty, showing);
    bar->update();
}

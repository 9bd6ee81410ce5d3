/*
 * Puts a one-shot event filter, owned by the screen as its child, on a screen not yet shown. On
 * the first Show event the filter removes itself, schedules its own deletion and refreshes the
 * screen's view tree through KitView.
 */
#include "viewkit/FirstShowRestyle.h"

#include <QEvent>
#include <QWidget>

#include "viewkit/KitView.h"

QWidget *FirstShowRestyle::install(QWidget *screen)
{
    // Null screens, visible screens and screens that already have such a filter as a direct child
    // are skipped, so repeated calls never stack filters.
    if (screen && !screen->isVisible() && !screen->findChild<FirstShowRestyle *>(QString(), Qt::FindDirectChildrenOnly))
        screen->installEventFilter(new FirstShowRestyle(screen));
    return screen;
}

bool FirstShowRestyle::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (auto *screen = qobject_cast<QWidget *>(watched)) {
            screen->removeEventFilter(this);
            deleteLater();
            KitView::refreshTree(screen);
        }
    }
    // The event always goes on; the filter never consumes it.
    return QObject::eventFilter(watched, event);
}

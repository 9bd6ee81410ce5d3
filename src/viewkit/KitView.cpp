#include "viewkit/KitView.h"

#include <QEvent>
#include <QList>
#include <QPointer>

void KitView::restyleTree(QWidget *root)
{
    if (!root)
        return;
    if (auto *view = qobject_cast<KitView *>(root))
        view->runRestyle();
    // A restyle may rebuild (delete) views further down the list, such as a layout that
    // changes between its mobile and desktop forms.
    QList<QPointer<KitView>> views;
    for (KitView *view : root->findChildren<KitView *>())
        views.append(view);
    for (const QPointer<KitView> &view : views) {
        if (view)
            view->runRestyle();
    }
}

void KitView::runRestyle()
{
    // A restyle that changes fonts or children can post further palette/polish events.
    if (m_restyling)
        return;
    m_restyling = true;
    restyle();
    update();
    m_restyling = false;
}

bool KitView::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::PaletteChange:
    case QEvent::ParentChange:
        runRestyle();
        break;
    default:
        break;
    }
    return handled;
}

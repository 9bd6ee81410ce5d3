#include "viewkit/KitView.h"

#include <QEvent>
#include <QList>
#include <QPointer>

#include "viewkit/Responsive.h"
#include "viewkit/Styles.h"

namespace {

// Every kit view below root, held so that a restyle that rebuilds (deletes) views further down
// the list, such as a layout that changes between its mobile and desktop forms, is survived.
QList<QPointer<KitView>> kitViewsBelow(QWidget *root)
{
    QList<QPointer<KitView>> views;
    for (KitView *view : root->findChildren<KitView *>())
        views.append(view);
    return views;
}

} // namespace

void KitView::restyleTree(QWidget *root)
{
    if (!root)
        return;
    if (auto *view = qobject_cast<KitView *>(root))
        view->restylesWhenShown() ? void(view->m_styled = false) : view->runRestyle();
    for (const QPointer<KitView> &view : kitViewsBelow(root)) {
        if (view)
            view->restylesWhenShown() ? void(view->m_styled = false) : view->runRestyle();
    }
}

void KitView::refreshTree(QWidget *root)
{
    if (!root)
        return;
    if (auto *view = qobject_cast<KitView *>(root); view && !view->styledForCurrentWindow() && !view->restylesWhenShown())
        view->runRestyle();
    for (const QPointer<KitView> &view : kitViewsBelow(root)) {
        if (view && !view->styledForCurrentWindow() && !view->restylesWhenShown())
            view->runRestyle();
    }
}

bool KitView::styledForCurrentWindow() const
{
    return m_styled && m_styledIn == Responsive::hostWindow(this) && m_styledFor == Responsive::widthClass(this)
        && m_styledTheme == Styles::themeGeneration();
}

bool KitView::restylesWhenShown() const
{
    // A view whose window was never shown is styled at once: it may be grabbed without showing.
    if (isVisible() || !window()->isVisible())
        return false;
    // Only behind a widget hidden on purpose (a kept tab, a covered page); one merely waiting for
    // its queued show is styled now.
    for (const QWidget *widget = this; widget && !widget->isWindow(); widget = widget->parentWidget()) {
        if (widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide))
            return true;
    }
    return false;
}

void KitView::runRestyle()
{
    // A restyle that changes fonts or children can post further palette/polish events.
    if (m_restyling)
        return;
    m_restyling = true;
    m_styled = true;
    m_styledIn = Responsive::hostWindow(this);
    m_styledFor = Responsive::widthClass(this);
    m_styledTheme = Styles::themeGeneration();
    restyle();
    update();
    m_restyling = false;
}

bool KitView::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::PaletteChange:
        // A theme reaches hidden kept screens too; they restyle when shown.
        if (restylesWhenShown()) {
            m_styled = false;
            break;
        }
        runRestyle();
        break;
    case QEvent::Polish:
    case QEvent::ParentChange:
        runRestyle();
        break;
    case QEvent::Show:
        // Views built or rebuilt away from the window (or while their page was covered) chose
        // their sizes for whatever held them then.
        if (!styledForCurrentWindow())
            runRestyle();
        break;
    default:
        break;
    }
    return handled;
}

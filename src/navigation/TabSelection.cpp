/*
 * Holds the selected home-shell entry and finds the instance for a widget by walking up through
 * its parents.
 */
#include "navigation/TabSelection.h"

#include <QWidget>

#include "navigation/TabSelectionScope.h"

void TabSelection::updateTab(HomeTab value)
{
    m_currentTab = value;
    Q_EMIT changed(value);
}

TabSelection *TabSelection::of(const QWidget *widget)
{
    // The nearest TabSelectionScope wins, starting with the widget itself.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *scope = qobject_cast<const TabSelectionScope *>(w))
            return scope->tabSelection();
    }
    return nullptr;
}

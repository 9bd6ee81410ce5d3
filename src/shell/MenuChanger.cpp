/*
 * Finds the tree's MenuChanger and updates its selected entry.
 */
#include "shell/MenuChanger.h"

#include <QWidget>

#include "shell/MenuChangerScope.h"

void MenuChanger::updateTab(qint64 value)
{
    m_currentTab = value;
    // Emits even for an unchanged value.
    Q_EMIT changed(value);
}

MenuChanger *MenuChanger::of(const QWidget *widget)
{
    // Starts at the widget itself, so the nearest enclosing scope wins.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *scope = qobject_cast<const MenuChangerScope *>(w))
            return scope->menuChanger();
    }
    return nullptr;
}

/*
 * Wraps one child in a layout without margins. The TabSelection is a QObject child of the scope,
 * so it is deleted with it.
 */
#include "navigation/TabSelectionScope.h"

#include <QVBoxLayout>

#include "navigation/TabSelection.h"

TabSelectionScope::TabSelectionScope(QWidget *child, QWidget *parent)
    : QWidget(parent), m_tabSelection(new TabSelection(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // With a null child, the scope stays empty.
    if (child)
        layout->addWidget(child);
}

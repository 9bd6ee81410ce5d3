/*
 * Wraps one child widget, margin-free, under a scope that owns the tree's MenuChanger.
 */
#include "shell/MenuChangerScope.h"

#include <QVBoxLayout>

#include "shell/MenuChanger.h"

MenuChangerScope::MenuChangerScope(QWidget *child, QWidget *parent)
    : QWidget(parent), m_menuChanger(new MenuChanger(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
}

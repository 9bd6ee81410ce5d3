#pragma once
// The icon and the text form of each home-shell entry.
#include <QIcon>
#include <QList>
#include <QString>

#include "shell/NavigationItems.h"

class NavigationItemsExtensions
{
public:
    static QList<NavigationItems> values();
    // The name of the line icon (see Icons).
    static QString iconName(NavigationItems item);
    static QIcon icon(NavigationItems item, const QColor &color);
    // "NavigationItems." followed by the value's name.
    static QString toString(NavigationItems item);
};

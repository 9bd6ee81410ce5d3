#pragma once
// The icon and the text form of each home-shell entry.
#include <QIcon>
#include <QList>
#include <QString>

#include "navigation/HomeTab.h"

class HomeTabs
{
public:
    static QList<HomeTab> values();
    // The name of the line icon (see Icons).
    static QString iconName(HomeTab item);
    static QIcon icon(HomeTab item, const QColor &color);
    // "NavigationItems." followed by the value's name.
    static QString toString(HomeTab item);
};

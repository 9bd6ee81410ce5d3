/*
 * Maps each home-shell entry to its icon name, its icon in a given colour, and its text form.
 */
#include "shell/NavigationItemsExtensions.h"

#include "viewkit/Icons.h"

QList<NavigationItems> NavigationItemsExtensions::values()
{
    // Same order as the enum's declaration, so a value's place in this list equals its integer
    // value.
    return {NavigationItems::home, NavigationItems::users, NavigationItems::panel, NavigationItems::pieChart,
            NavigationItems::admin};
}

QString NavigationItemsExtensions::iconName(NavigationItems item)
{
    // Admin breaks out to the return below the switch, which also catches any value not listed.
    switch (item) {
    case NavigationItems::home:
        return QStringLiteral("house");
    case NavigationItems::users:
        return QStringLiteral("barChart");
    case NavigationItems::panel:
        return QStringLiteral("money");
    case NavigationItems::pieChart:
        return QStringLiteral("list");
    case NavigationItems::admin:
        break;
    }
    return QStringLiteral("admin");
}

QIcon NavigationItemsExtensions::icon(NavigationItems item, const QColor &color)
{
    return Icons::icon(iconName(item), color);
}

QString NavigationItemsExtensions::toString(NavigationItems item)
{
    // Indexed by the enum's integer value, so this array must keep the enum's order; for example
    // pieChart (3) gives "NavigationItems.pieChart".
    static const char *const names[] = {"home", "users", "panel", "pieChart", "admin"};
    return QStringLiteral("NavigationItems.") + QLatin1String(names[int(item)]);
}

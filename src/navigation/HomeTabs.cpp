/*
 * Lists the home-shell entries in menu order and maps each one to an icon name, a colored icon
 * from Icons, and a text key.
 */
#include "navigation/HomeTabs.h"

#include "viewkit/Icons.h"

QList<HomeTab> HomeTabs::values()
{
    return {HomeTab::Dashboard, HomeTab::Charts, HomeTab::Payment, HomeTab::Applications,
            HomeTab::Admin};
}

QString HomeTabs::iconName(HomeTab item)
{
    switch (item) {
    case HomeTab::Dashboard:
        return QStringLiteral("house");
    case HomeTab::Charts:
        return QStringLiteral("barChart");
    case HomeTab::Payment:
        return QStringLiteral("money");
    case HomeTab::Applications:
        return QStringLiteral("list");
    case HomeTab::Admin:
        break;
    }
    // Admin, and any value outside the enum, gets the admin icon.
    return QStringLiteral("admin");
}

QIcon HomeTabs::icon(HomeTab item, const QColor &color)
{
    return Icons::icon(iconName(item), color);
}

QString HomeTabs::toString(HomeTab item)
{
    static const char *const names[] = {"home", "users", "panel", "pieChart", "admin"};
    // Indexes names by the enum's position, so Charts gives "NavigationItems.users"; the array
    // needs one entry per HomeTab, in enum order.
    return QStringLiteral("NavigationItems.") + QLatin1String(names[int(item)]);
}

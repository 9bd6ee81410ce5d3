#include "shell/ScreenRegistry.h"

#include "screens/dashboard/Chart_Screen.h"
#include "screens/dashboard/HomePageScreen.h"
#include "screens/dashboard/StockWidget.h"
#include "shell/Router.h"
#include "shell/ScreenCatalog.h"

void registerDashboardScreens()
{
    ScreenCatalog::add(QStringLiteral("HomePageScreen"), [](const QVariantMap &) { return new HomePageScreen; });
    ScreenCatalog::add(QStringLiteral("Chart_Screen"), [](const QVariantMap &) { return new Chart_Screen; });
    ScreenCatalog::add(QStringLiteral("StockWidget"), [](const QVariantMap &) { return new StockWidget; });
}

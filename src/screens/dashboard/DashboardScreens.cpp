#include "navigation/ScreenRegistry.h"

#include "screens/dashboard/ChartsScreen.h"
#include "screens/dashboard/DashboardScreen.h"
#include "screens/dashboard/PayoutCard.h"
#include "navigation/Router.h"
#include "navigation/ScreenCatalog.h"

void registerDashboardScreens()
{
    ScreenCatalog::add(QStringLiteral("HomePageScreen"), [](const QVariantMap &) { return new DashboardScreen; });
    ScreenCatalog::add(QStringLiteral("Chart_Screen"), [](const QVariantMap &) { return new ChartsScreen; });
    ScreenCatalog::add(QStringLiteral("StockWidget"), [](const QVariantMap &) { return new PayoutCard; });
}

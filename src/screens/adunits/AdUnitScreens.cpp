#include "navigation/ScreenRegistry.h"

#include "screens/adunits/AdUnitEarningsScreen.h"
#include "navigation/Router.h"
#include "navigation/ScreenCatalog.h"

void registerAdUnitScreens()
{
    ScreenCatalog::add(QStringLiteral("AdUnitMainScreen"), [](const QVariantMap &) { return new AdUnitEarningsScreen; });
}

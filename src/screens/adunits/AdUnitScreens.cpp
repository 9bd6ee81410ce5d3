#include "shell/ScreenRegistry.h"

#include "screens/adunits/AdUnitMainScreen.h"
#include "shell/Router.h"
#include "shell/ScreenCatalog.h"

void registerAdUnitScreens()
{
    ScreenCatalog::add(QStringLiteral("AdUnitMainScreen"), [](const QVariantMap &) { return new AdUnitMainScreen; });
}

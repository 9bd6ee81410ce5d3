#include "shell/ScreenRegistry.h"

#include "shell/FreshManScreen.h"
#include "shell/HomePage.h"
#include "shell/Router.h"
#include "shell/ScreenCatalog.h"
#include "shell/SplashScreen.h"

void registerHomeScreens()
{
    Router::registerScreen(QString(), [](const RouteSettings &) { return new SplashScreen; });
    Router::registerScreen(QStringLiteral("/Home_app"), [](const RouteSettings &) { return new HomePage; });
    ScreenCatalog::add(QStringLiteral("FreshManScreen"), [](const QVariantMap &) { return new FreshManScreen; });
}

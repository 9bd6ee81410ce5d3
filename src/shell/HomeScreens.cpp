#include "navigation/ScreenRegistry.h"

#include "shell/OnboardingChecklist.h"
#include "shell/HomeShell.h"
#include "navigation/Router.h"
#include "navigation/ScreenCatalog.h"
#include "shell/SplashScreen.h"

void registerHomeScreens()
{
    Router::registerScreen(QString(), [](const RouteSettings &) { return new SplashScreen; });
    Router::registerScreen(QStringLiteral("/Home_app"), [](const RouteSettings &) { return new HomeShell; });
    ScreenCatalog::add(QStringLiteral("FreshManScreen"), [](const QVariantMap &) { return new OnboardingChecklist; });
}

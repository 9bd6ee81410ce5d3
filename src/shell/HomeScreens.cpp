#include "navigation/ScreenRegistry.h"

#include "navigation/Router.h"
#include "shell/HomeShell.h"
#include "shell/SplashScreen.h"

void registerHomeScreens()
{
    Router::registerScreen(QString(), [](const RouteSettings &) { return new SplashScreen; });
    Router::registerScreen(QStringLiteral("/Home_app"), [](const RouteSettings &) { return new HomeShell; });
}

// Here rather than in the navigation layer: the libraries are linked top layer first, so only a
// caller in the top layer reaches the folders' functions in the layers below.
void registerAllScreens()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerHomeScreens();
    registerLoginScreens();
    registerProfileScreens();
}

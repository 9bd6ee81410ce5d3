#include "shell/ScreenRegistry.h"

#include "screens/login/LoginScreen.h"

#include "viewkit/AppBarNavigator.h"
#include "viewkit/ConfirmButton.h"
#include "shell/Router.h"
#include "shell/ScreenCatalog.h"

void registerLoginScreens()
{
    Router::registerScreen(QStringLiteral("login:login"),
                           [](const RouteSettings &) { return new LoginScreen(QStringLiteral("login")); });
    Router::registerScreen(QStringLiteral("login:changePassword"),
                           [](const RouteSettings &) {
        return new LoginScreen(QStringLiteral("changePassword"));
    });
}

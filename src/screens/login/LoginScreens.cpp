#include "navigation/ScreenRegistry.h"

#include "screens/login/LoginScreen.h"

#include "viewkit/PageFrame.h"
#include "viewkit/ConfirmButton.h"
#include "navigation/Router.h"
#include "navigation/ScreenCatalog.h"

void registerLoginScreens()
{
    Router::registerScreen(QStringLiteral("login:login"),
                           [](const RouteSettings &) { return new LoginScreen(QStringLiteral("login")); });
    Router::registerScreen(QStringLiteral("login:changePassword"),
                           [](const RouteSettings &) {
        return new LoginScreen(QStringLiteral("changePassword"));
    });
}

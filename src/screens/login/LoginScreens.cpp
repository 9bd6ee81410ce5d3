#include "shell/ScreenRegistry.h"

#include "screens/common/FirstShowRestyle.h"
#include "screens/login/LoginScreen.h"

#include "viewkit/AppBarNavigator.h"
#include "viewkit/ConfirmButton.h"
#include "shell/Router.h"
#include "shell/ScreenCatalog.h"

void registerLoginScreens()
{
    Router::registerScreen(QStringLiteral("login:login"),
                           [](const RouteSettings &) { return FirstShowRestyle::install(new LoginScreen(QStringLiteral("login"))); });
    Router::registerScreen(QStringLiteral("login:changePassword"),
                           [](const RouteSettings &) {
        return FirstShowRestyle::install(new LoginScreen(QStringLiteral("changePassword")));
    });
}

/*
 * Registers two routes that both open LoginScreen, ignoring their route settings: one starts in
 * login mode, the other in change-password mode.
 */
#include "navigation/ScreenRegistry.h"

#include "navigation/Router.h"
#include "screens/login/LoginScreen.h"

void registerLoginScreens()
{
    Router::registerScreen(QStringLiteral("login:login"),
                           [](const RouteSettings &) { return new LoginScreen(QStringLiteral("login")); });
    Router::registerScreen(QStringLiteral("login:changePassword"),
                           [](const RouteSettings &) { return new LoginScreen(QStringLiteral("changePassword")); });
}

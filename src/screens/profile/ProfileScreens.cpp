#include "navigation/ScreenRegistry.h"

#include "screens/profile/PersonalDetailsScreen.h"
#include "screens/profile/ProfileScreen.h"
#include "navigation/Router.h"
#include "navigation/ScreenCatalog.h"

void registerProfileScreens()
{
    Router::registerScreen(QStringLiteral("/CompleteProfile_app"),
                           [](const RouteSettings &) { return new PersonalDetailsScreen; });
    ScreenCatalog::add(QStringLiteral("CompleteProfile"), [](const QVariantMap &) { return new PersonalDetailsScreen; });
    ScreenCatalog::add(QStringLiteral("MainAppPage"), [](const QVariantMap &) { return new ProfileScreen; });
}

#include "shell/ScreenRegistry.h"

#include "screens/profile/CompleteProfile.h"
#include "screens/profile/MainAppPage.h"
#include "shell/Router.h"
#include "shell/ScreenCatalog.h"

void registerProfileScreens()
{
    Router::registerScreen(QStringLiteral("/CompleteProfile_app"),
                           [](const RouteSettings &) { return new CompleteProfile; });
    ScreenCatalog::add(QStringLiteral("CompleteProfile"), [](const QVariantMap &) { return new CompleteProfile; });
    ScreenCatalog::add(QStringLiteral("MainAppPage"), [](const QVariantMap &) { return new MainAppPage; });
}

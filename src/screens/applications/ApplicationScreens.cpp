#include "navigation/ScreenRegistry.h"

#include "common/Console.h"
#include "screens/applications/ApplicationList.h"
#include "screens/applications/ApplicationsScreen.h"
#include "screens/applications/ApplicationWorkflowScreen.h"
#include "navigation/PlaceholderPage.h"
#include "navigation/Router.h"
#include "navigation/ScreenCatalog.h"
#include "store/SessionStore.h"

void registerApplicationScreens()
{
    ScreenCatalog::add(QStringLiteral("FormsScreen"), [](const QVariantMap &) { return new ApplicationsScreen; });
    ScreenCatalog::add(QStringLiteral("ApplicationList"), [](const QVariantMap &) { return new ApplicationList; });
    ScreenCatalog::add(QStringLiteral("VerificationScreen"), [](const QVariantMap &arguments) -> QWidget * {
        if (!arguments.contains(QStringLiteral("index")))
            return new ApplicationWorkflowScreen(ApplicationWorkflowScreen::Parameters::newApplication());
        try {
            return new ApplicationWorkflowScreen(ApplicationWorkflowScreen::Parameters::fromList(
                SessionStore::instance().applications.get(), arguments.value(QStringLiteral("index")).toInt()));
        } catch (const std::exception &e) {
            Console::line(QStringLiteral("VerificationScreen Error: ") + QString::fromUtf8(e.what()));
            return new PlaceholderPage(QStringLiteral("new app"), QStringLiteral("/VerificationScreen_app"));
        }
    });
}

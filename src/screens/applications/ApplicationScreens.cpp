#include "shell/ScreenRegistry.h"

#include "common/Console.h"
#include "screens/applications/ApplicationList.h"
#include "screens/applications/FormsScreen.h"
#include "screens/applications/VerificationScreen.h"
#include "shell/PlaceholderPage.h"
#include "shell/Router.h"
#include "shell/ScreenCatalog.h"
#include "store/PersonalInformation.h"

void registerApplicationScreens()
{
    ScreenCatalog::add(QStringLiteral("FormsScreen"), [](const QVariantMap &) { return new FormsScreen; });
    ScreenCatalog::add(QStringLiteral("ApplicationList"), [](const QVariantMap &) { return new ApplicationList; });
    ScreenCatalog::add(QStringLiteral("VerificationScreen"), [](const QVariantMap &arguments) -> QWidget * {
        if (!arguments.contains(QStringLiteral("index")))
            return new VerificationScreen(VerificationScreen::Parameters::newApplication());
        try {
            return new VerificationScreen(VerificationScreen::Parameters::fromList(
                PersonalInformation::instance().applicationDate.get(), arguments.value(QStringLiteral("index")).toInt()));
        } catch (const std::exception &e) {
            Console::line(QStringLiteral("VerificationScreen Error: ") + QString::fromUtf8(e.what()));
            return new PlaceholderPage(QStringLiteral("new app"), QStringLiteral("/VerificationScreen_app"));
        }
    });
}

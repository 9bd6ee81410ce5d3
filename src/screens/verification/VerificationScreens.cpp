#include "shell/ScreenRegistry.h"

#include "screens/common/FirstShowRestyle.h"
#include "screens/verification/gmailPhoneVerification.h"
#include "shell/Router.h"
#include "shell/ScreenCatalog.h"

void registerVerificationScreens()
{
    ScreenCatalog::add(QStringLiteral("gmailPhoneVerification"), [](const QVariantMap &arguments) {
        return FirstShowRestyle::install(
            new gmailPhoneVerification(arguments.value(QStringLiteral("phoneNumber")).toString()));
    });
}

#include "navigation/ScreenRegistry.h"

#include "screens/verification/AccountVerificationScreen.h"
#include "navigation/Router.h"
#include "navigation/ScreenCatalog.h"

void registerVerificationScreens()
{
    ScreenCatalog::add(QStringLiteral("gmailPhoneVerification"), [](const QVariantMap &arguments) {
        return new AccountVerificationScreen(arguments.value(QStringLiteral("phoneNumber")).toString());
    });
}

#include "shell/ScreenRegistry.h"

#include "screens/verification/gmailPhoneVerification.h"
#include "shell/Router.h"
#include "shell/ScreenCatalog.h"

void registerVerificationScreens()
{
    ScreenCatalog::add(QStringLiteral("gmailPhoneVerification"), [](const QVariantMap &arguments) {
        return new gmailPhoneVerification(arguments.value(QStringLiteral("phoneNumber")).toString());
    });
}

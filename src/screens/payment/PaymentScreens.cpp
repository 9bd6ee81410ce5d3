#include "shell/ScreenRegistry.h"

#include "screens/common/FirstShowRestyle.h"
#include "screens/payment/AddWalletForms.h"
#include "screens/payment/PaymentScreen.h"
#include "shell/Router.h"
#include "shell/ScreenCatalog.h"

void registerPaymentScreens()
{
    ScreenCatalog::add(QStringLiteral("PaymentScreen"), [](const QVariantMap &) { return FirstShowRestyle::install(new PaymentScreen); });
    ScreenCatalog::add(QStringLiteral("AddWalletForms"), [](const QVariantMap &) { return FirstShowRestyle::install(new AddWalletForms); });
}

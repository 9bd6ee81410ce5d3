#include "shell/ScreenRegistry.h"

#include "screens/payment/AddWalletForms.h"
#include "screens/payment/PaymentScreen.h"
#include "shell/Router.h"
#include "shell/ScreenCatalog.h"

void registerPaymentScreens()
{
    ScreenCatalog::add(QStringLiteral("PaymentScreen"), [](const QVariantMap &) { return new PaymentScreen; });
    ScreenCatalog::add(QStringLiteral("AddWalletForms"), [](const QVariantMap &) { return new AddWalletForms; });
}

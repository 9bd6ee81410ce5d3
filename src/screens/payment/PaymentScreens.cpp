#include "navigation/ScreenRegistry.h"

#include "screens/payment/WalletForm.h"
#include "screens/payment/PaymentScreen.h"
#include "navigation/Router.h"
#include "navigation/ScreenCatalog.h"

void registerPaymentScreens()
{
    ScreenCatalog::add(QStringLiteral("PaymentScreen"), [](const QVariantMap &) { return new PaymentScreen; });
    ScreenCatalog::add(QStringLiteral("AddWalletForms"), [](const QVariantMap &) { return new WalletForm; });
}

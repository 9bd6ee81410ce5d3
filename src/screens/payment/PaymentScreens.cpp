#include "navigation/Pages.h"

#include "navigation/Navigator.h"
#include "screens/payment/PaymentScreen.h"
#include "screens/payment/WalletForm.h"
#include "viewkit/FirstShowRestyle.h"

void Pages::openWalletForm(const QWidget *from)
{
    Navigator::open(from, QStringLiteral("/AddWalletForms"), [] { return new WalletForm; });
}

QWidget *Pages::payment()
{
    return FirstShowRestyle::install(new PaymentScreen);
}

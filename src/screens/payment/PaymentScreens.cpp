/*
 * Opens the wallet form once the user record has been refreshed, and builds the payment tab.
 */
#include "navigation/Pages.h"

#include <QPointer>

#include "controllers/session/RefreshUserController.h"
#include "navigation/Navigator.h"
#include "screens/payment/PaymentScreen.h"
#include "screens/payment/WalletForm.h"
#include "viewkit/FirstShowRestyle.h"

void Pages::openWalletForm(QWidget *from, std::function<void()> done)
{
    QPointer<QWidget> self(from);
    // The form opens only on success, and only if the calling widget still exists. done runs on
    // both outcomes, so the caller's button stops loading.
    RefreshUserController(from).control(
        [self, done] {
            if (self)
                Navigator::open(self, QStringLiteral("/AddWalletForms"), [] { return new WalletForm; });
            if (done)
                done();
        },
        [done] {
            if (done)
                done();
        });
}

QWidget *Pages::payment()
{
    return FirstShowRestyle::install(new PaymentScreen);
}

/*
 * Opens AccountVerificationScreen for the given address through Navigator::open; the factory
 * captures a copy of address.
 */
#include "navigation/Pages.h"

#include "navigation/Navigator.h"
#include "screens/verification/AccountVerificationScreen.h"

void Pages::openAccountVerification(const QWidget *from, const QString &address)
{
    Navigator::open(from, QStringLiteral("/SomeRoute"), [address] { return new AccountVerificationScreen(address); });
}

#pragma once
// Screens that open one another across folders are built by name, so each folder builds and
// tests on its own; a name nobody registered shows a titled placeholder page.
//
// Names and their arguments (keys of the QVariantMap; the owner of a screen keeps this list true):
//   "HomePageScreen", "Chart_Screen", "StockWidget"            dashboard   (none)
//   "PaymentScreen", "AddWalletForms"                           payment     (none)
//   "FormsScreen", "ApplicationList"                            applications (none)
//   "VerificationScreen"                                        applications "index": int (row of the
//                                                               stored application list; absent: a
//                                                               new application, status "newApp")
//   "AdUnitMainScreen"                                          adunits     (none; embeddable)
//   "MainAppPage"                                               profile     (none)
//   "AdminUsersList"                                            admin       (none)
//   "addApplicationVerificationScreen"                          admin       "status", "name", "description",
//                                                               "url", "txtUrl", "txtContent", "platform":
//                                                               QString; "appId": qint64
//   "FreshManScreen"                                            home shell  (none): the onboarding
//                                                               checklist, for the dashboard to hold
//   "CompleteProfile"                                           profile     (none)
//   "MainAppPage"                                               profile     (none)
//   "gmailPhoneVerification"                                    verification "phoneNumber": QString
//                                                               (the phone number, or the e-mail
//                                                               address when the phone number is empty)
#include <QString>
#include <QVariant>
#include <functional>

class QWidget;

class ScreenCatalog
{
public:
    using Builder = std::function<QWidget *(const QVariantMap &arguments)>;

    static void add(const QString &name, Builder builder);
    static bool has(const QString &name);
    static void clear();
    // The screen, or a placeholder page titled with the name when none is registered.
    static QWidget *build(const QString &name, const QVariantMap &arguments = {});
    // Pushes the screen (after the current frame) on the navigator that holds context, under
    // routeLabel (a label only, such as "/ApplicationList").
    static void push(const QWidget *context, const QString &name, const QString &routeLabel,
                     const QVariantMap &arguments = {});
};

#pragma once
// The screens one folder opens or holds from another, with typed arguments. Each function is
// defined by the folder that owns its screen, so the caller needs neither that folder's headers
// nor a name to look the screen up by. Openers push after the current frame on the navigator
// that holds from (nothing when from is gone); builders return the screen to place in a page.
#include <QString>
#include <functional>

class QWidget;

namespace Pages {

// screens/applications
void openApplicationList(const QWidget *from);
// The application workflow for a new application.
void openNewApplication(const QWidget *from);
QWidget *applications();

// screens/payment
// Reads the user record afresh first (the form fills from it), then opens the wallet form; done
// runs once the read has ended, opened or not.
void openWalletForm(QWidget *from, std::function<void()> done = {});
QWidget *payment();

// screens/profile
void openPersonalDetails(const QWidget *from);
void openProfile(const QWidget *from);

// screens/verification: the code goes to address (a phone number or an e-mail address).
void openAccountVerification(const QWidget *from, const QString &address);

// screens/dashboard
QWidget *dashboard();
QWidget *charts();
QWidget *payoutCard();

// screens/breakdown: the report by ad unit, day or application, pushed over from.
void openBreakdown(const QWidget *from);

// screens/alerts: the desktop alert rules and the recent alerts.
void openAlerts(const QWidget *from);

// screens/adunits: the ad-unit earnings the dashboard holds.
QWidget *adUnitEarnings();

// admin
QWidget *adminHub();

} // namespace Pages

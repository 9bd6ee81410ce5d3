/*
 * Opens the "/alerts" route, handing the navigator a factory that builds an AlertsScreen.
 */
#include "navigation/Pages.h"

#include "navigation/Navigator.h"
#include "screens/alerts/AlertsScreen.h"

void Pages::openAlerts(const QWidget *from)
{
    Navigator::open(from, QStringLiteral("/alerts"), [] { return new AlertsScreen; });
}

/*
 * Builds the dashboard, charts and payout pages for navigation, each new widget passed through
 * FirstShowRestyle::install and returned in its place.
 */
#include "navigation/Pages.h"

#include "screens/dashboard/ChartsScreen.h"
#include "screens/dashboard/DashboardScreen.h"
#include "screens/dashboard/PayoutCard.h"
#include "viewkit/FirstShowRestyle.h"

QWidget *Pages::dashboard()
{
    return FirstShowRestyle::install(new DashboardScreen);
}

QWidget *Pages::charts()
{
    return FirstShowRestyle::install(new ChartsScreen);
}

QWidget *Pages::payoutCard()
{
    return FirstShowRestyle::install(new PayoutCard);
}

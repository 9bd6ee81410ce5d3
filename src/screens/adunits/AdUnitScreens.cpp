/*
 * Makes the earnings page, passed through FirstShowRestyle::install before it is returned.
 */
#include "navigation/Pages.h"

#include "screens/adunits/AdUnitEarningsScreen.h"
#include "viewkit/FirstShowRestyle.h"

QWidget *Pages::adUnitEarnings()
{
    return FirstShowRestyle::install(new AdUnitEarningsScreen);
}

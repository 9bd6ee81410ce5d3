/*
 * Runs each folder's registration function once per run, in a fixed order.
 */
#include "navigation/ScreenRegistry.h"

void registerAllScreens()
{
    static bool done = false;
    if (done)
        return;
    // The flag is set before the calls, so a nested call returns at once.
    done = true;
    registerHomeScreens();
    registerLoginScreens();
    registerVerificationScreens();
    registerProfileScreens();
    registerDashboardScreens();
    registerApplicationScreens();
    registerAdUnitScreens();
    registerPaymentScreens();
    registerAdminScreens();
}

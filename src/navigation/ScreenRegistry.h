#pragma once
// Every folder of screens plugs its routes and named screens in through one function of its own.

void registerHomeScreens();         // shell: splash, home shell
void registerLoginScreens();        // screens/login
void registerVerificationScreens(); // screens/verification
void registerProfileScreens();      // screens/profile
void registerDashboardScreens();    // screens/dashboard
void registerApplicationScreens();  // screens/applications
void registerAdUnitScreens();       // screens/adunits
void registerPaymentScreens();      // screens/payment
void registerAdminScreens();        // admin

// All of the above; idempotent.
void registerAllScreens();

#pragma once
// The folders whose screens serve named routes plug them in through one function of their own.

void registerHomeScreens();    // shell: splash, home shell
void registerLoginScreens();   // screens/login
void registerProfileScreens(); // screens/profile

// All of the above; idempotent.
void registerAllScreens();

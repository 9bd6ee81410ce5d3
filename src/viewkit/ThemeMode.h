#pragma once
// Where the theme switch and the root read and write the dark-mode preference. At start-up
// this is bound to the stored preference; until then (and in tests) a value of its own.
#include "store/Observable.h"

class ThemeMode
{
public:
    static Observable<bool> &isModeDark();
    // nullptr: back to the built-in value.
    static void bind(Observable<bool> *source);
};

/*
 * Returns the observable given to `bind`, or else a built-in one that starts dark.
 */
#include "viewkit/ThemeMode.h"

namespace {
Observable<bool> *bound = nullptr;
}

Observable<bool> &ThemeMode::isModeDark()
{
    static Observable<bool> own(true);
    return bound ? *bound : own;
}

void ThemeMode::bind(Observable<bool> *source)
{
    bound = source;
}

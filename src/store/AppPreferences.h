#pragma once
// The display preferences, stored in box "data" beside the session.
#include <QCoro/QCoroTask>

#include "store/Observable.h"

class AppPreferences
{
public:
    Observable<bool> isModeDark{true};
    Observable<qint64> themeMode{1};

    // The process-wide instance (created on first use with the defaults).
    static AppPreferences &instance();
    // Replaces the instance with a fresh one holding the defaults (tests, restarts).
    static void reset();

    // Opens box "data" and "maps" in the box directory and loads the values; throws StoreError.
    QCoro::Task<void> initStore();
};

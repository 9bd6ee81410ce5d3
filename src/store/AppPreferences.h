#pragma once
// The display preferences, stored in box "data" beside the session.
#include <QCoro/QCoroTask>

#include <vector>

#include "store/Observable.h"
#include "store/StoreField.h"

class Box;

class AppPreferences
{
public:
    AppPreferences();
    ~AppPreferences();

    Observable<bool> isModeDark{true};
    Observable<qint64> themeMode{1};

    // The process-wide instance (created on first use with the defaults).
    static AppPreferences &instance();
    // Replaces the instance with a fresh one holding the defaults (tests, restarts).
    static void reset();

    // Opens box "data" and "maps" in the box directory and loads the values; throws StoreError.
    QCoro::Task<void> initStore();

    // Box data (and box maps, opened by both stores), once initStore has opened them.
    Box *boxOfData = nullptr;
    Box *boxOfMaps = nullptr;

    // Writes one value into box data, not awaited.
    void saveToStore(const QString &key, const BoxValue &value);

private:
    std::vector<StoreField> m_fields;
    bool m_listening = false;
};

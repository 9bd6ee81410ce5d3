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
    // Desktop alerts: the rules ("alertRules", list of maps), the day each rule last fired
    // ("alertsFired", map of rule id to "yyyyMMdd"), the recent firings, newest first
    // ("alertHistory", list of maps), and whether the income had reached the minimum payout at
    // the last check ("alertPayoutReached").
    Observable<Json> alertRules;
    Observable<Json> alertsFired;
    Observable<Json> alertHistory;
    Observable<bool> alertPayoutReached;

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

#pragma once
// The session: credentials, token, the user record and what the backend last sent.
// Each value is observable and written through to box "data" under its key; the password and
// the bearer token live in the credential store instead.
#include <functional>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "common/Json.h"
#include "store/Observable.h"
#include "store/StoreField.h"

class Box;
class CredentialStore;

class SessionStore
{
public:
    SessionStore();
    ~SessionStore();

    // In load/listen/clear order.
    Observable<QString> bearerToken;   // "TokenPersonalInformation" (credential store)
    Observable<QString> personalDetails; // "allPersonalInformation"
    Observable<Json> userRecord;                  // "infoData" map, never holds "password"
    Observable<Json> applications;           // "applicationDate" list
    Observable<Json> adminApplications;      // "adminApplicationDate" list
    Observable<Json> admobData;                 // "admobData" list
    Observable<Json> networkAdUnits;           // "admobAdUnitData" list
    Observable<Json> admobAppInfo;              // "admobAppInfo" list
    Observable<QString> userName;               // "userName"
    Observable<qint64> admobAppId;              // "admobAppId"
    Observable<QString> titleImageUrl;          // "titleImageUrl"
    Observable<QString> password;               // "password" (credential store)
    Observable<QStringList> appScreenShots;     // "appScreenShots" list of texts
    Observable<QString> thumbNail;              // "thumbNail"
    Observable<QString> appName;                // "appName"
    Observable<QString> appVersion;             // "appVersion"
    Observable<qint64> hourTime{1};             // "hourTime"
    Observable<qint64> totalAmount;             // "totalAmount"
    Observable<bool> hasStatistics;       // "isAdmobDataNotEmpty"
    Observable<Json> panels;              // "admobAccount" list
    Observable<QList<qint64>> chartDatas{QList<qint64>(6, 0)}; // "chartDatas"
    Observable<bool> firstTime;                 // "firstTime"

    static SessionStore &instance();
    // Replaces the instance with a fresh one holding the defaults (tests, restarts).
    static void reset();

    // Opens the boxes and loads every value; throws StoreError naming the key on a wrong type.
    // With awaitSecrets false it returns once the box values are in and the password and the
    // token go on loading from the credential store (secretsLoaded tells when): the start need
    // not wait for the store before its first frame. A secret assigned before its stored value
    // arrives keeps the assigned value.
    QCoro::Task<void> initStore(bool awaitSecrets = true);
    // Completes once the secrets of the last initStore are loaded (at once when they are, or
    // when the store was never opened); rethrows a failure of the credential store.
    QCoro::Task<void> secretsLoaded();
    // A start without a stored user needs neither secret before its first frame: initStore
    // (not awaiting them) then leaves the reads until startDeferredSecrets, secretsLoaded or empty.
    void deferSecretsWithoutUser() { m_deferWithoutUser = true; }
    void startDeferredSecrets();
    // Clears both boxes, then assigns the cleared values and removes the stored secrets.
    QCoro::Task<void> empty();

    // The boxes, once initStore has opened them.
    Box *dataBox = nullptr;
    Box *mapsBox = nullptr;

    // Writes one value through, not awaited: into box data, or the credential store for the
    // password and the token (an empty secret removes the entry).
    void saveToStore(const QString &key, const BoxValue &value);

private:
    // The table: every value in load, listen and clear order.
    std::vector<StoreField> m_fields;
    bool m_listening = false;
    struct SecretLoad;
    std::shared_ptr<SecretLoad> m_secrets;
    bool m_deferWithoutUser = false;
    std::function<void()> m_deferredStart;
    static QCoro::Task<void> loadSecrets(std::shared_ptr<SecretLoad> load, std::shared_ptr<CredentialStore> credentials,
                                         QStringList keys);
};

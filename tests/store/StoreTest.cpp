/*
 * Tests the persistence layer: typed session and preference values kept in a "data" box on disk,
 * secrets kept in a credential store, and the migrations and type checks run while the stores
 * load. init() gives each test a new temporary directory and an in-memory credential store.
 * restart() then imitates a new run of the program over the same files. seed() writes raw box
 * entries before a load, bypassing the stores' checks. fileContains() flushes and searches the box
 * file's bytes to prove a secret never reached disk. cleanup() closes the boxes and resets the
 * singletons, so the next test starts empty.
 */
#include <QFile>
#include <QTest>
#include <nlohmann/json.hpp>

#include "AwaitTask.h"
#include "TempDataDir.h"
#include "TestRegistry.h"
#include "common/Console.h"
#include "settings/Settings.h"
#include "store/AppPreferences.h"
#include "store/Box.h"
#include "store/BoxStore.h"
#include "store/CredentialStore.h"
#include "store/GuardedCredentialStore.h"
#include "store/MemoryCredentialStore.h"
#include "store/SessionStore.h"
#include "store/StoreError.h"

class StoreTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDataDir> m_dir;
    // Kept besides being made current, so tests can read its entries or switch its behaviour
    // afterwards.
    std::shared_ptr<MemoryCredentialStore> m_credentials;

    // A fresh run of the program on the same files: close the boxes, forget the values, load.
    void restart()
    {
        // Closing before reset lets pending writes reach the file that the next load reads.
        awaitTask(BoxStore::closeAll());
        BoxStore::reset();
        BoxStore::initialise(m_dir->path());
        AppPreferences::reset();
        SessionStore::reset();
        // Preferences load before the session, as in StoreSandbox::open(); both end up on the same
        // box (see firstStartLoadsTheDefaults).
        awaitTask(AppPreferences::instance().initStore());
        awaitTask(SessionStore::instance().initStore());
    }

    // Valid only between a restart() and the next close; every test that seeds calls restart()
    // before using it.
    Box &data() { return *SessionStore::instance().dataBox; }

    Json stored(const char *key)
    {
        const BoxValue *v = data().get(key);
        // The "<absent>" marker lets a dump() comparison tell a missing key apart from a stored
        // empty value.
        return v ? v->toJson() : Json("<absent>");
    }

    // Writes entries straight into box data, as an earlier run might have left them.
    void seed(std::vector<Box::Change> entries)
    {
        awaitTask(BoxStore::closeAll());
        BoxStore::reset();
        BoxStore::initialise(m_dir->path());
        // Opened directly, without the stores, so a test can plant entries that loading would
        // reject or migrate.
        Box *box = awaitTask(BoxStore::open(QStringLiteral("data")));
        awaitTask(box->putAll(std::move(entries)));
        awaitTask(BoxStore::closeAll());
        BoxStore::reset();
    }

private Q_SLOTS:
    void init()
    {
        // A new directory per test keeps box files from leaking between tests; the credential
        // store is installed before restart() because loading reads secrets.
        m_dir = std::make_unique<TempDataDir>();
        m_credentials = std::make_shared<MemoryCredentialStore>();
        CredentialStore::setCurrent(m_credentials);
        restart();
    }
    void cleanup()
    {
        awaitTask(BoxStore::closeAll());
        BoxStore::reset();
        AppPreferences::reset();
        SessionStore::reset();
        // Cleared last, after the stores that may use it are reset.
        CredentialStore::setCurrent(nullptr);
    }

    void firstStartLoadsTheDefaults()
    {
        auto &p = SessionStore::instance();
        QCOMPARE(AppPreferences::instance().isModeDark.get(), true);
        QCOMPARE(AppPreferences::instance().themeMode.get(), 1);
        QCOMPARE(p.hourTime.get(), 1);
        QCOMPARE(p.chartDatas.get(), QList<qint64>(6, 0));
        QVERIFY(p.userRecord.get().is_object() && p.userRecord.get().empty());
        QVERIFY(p.applications.get().is_array() && p.applications.get().empty());
        QCOMPARE(p.userName.get(), QString());
        QCOMPARE(p.firstTime.get(), false);
        // Loading writes nothing back.
        awaitTask(data().flush());
        // An empty box after a flush shows that loaded defaults are never persisted.
        QCOMPARE(data().size(), size_t(0));
        // Preferences and session share one box object.
        QCOMPARE(SessionStore::instance().dataBox, AppPreferences::instance().boxOfData);
    }

    void assignmentsWriteThroughByTheEqualityRules()
    {
        auto &p = SessionStore::instance();
        // Assigning text equal to the current value writes nothing, while any list assignment
        // writes even when the list is empty.
        p.userName = QString(); // same text: nothing written
        p.applications = Json::array(); // a new list always writes
        QCOMPARE(stored("userName").dump(), std::string(R"("<absent>")"));
        QCOMPARE(stored("applicationDate").dump(), std::string("[]"));
        // Pins the stored type code used for a JSON list.
        QCOMPARE(int(data().get("applicationDate")->type()), 10);

        p.userName = QStringLiteral("zoë");
        p.hourTime = 5;
        p.hourTime = 7;
        p.userRecord = Json::parse(R"({"id": 3, "password": "hunter2", "name": "Z"})");
        p.appScreenShots = QStringList{QStringLiteral("http://127.0.0.1/a.png")};
        p.chartDatas = QList<qint64>{1, 0, 2, 0, 0, 3};
        AppPreferences::instance().isModeDark = false;
        // The password field is stripped from the record on assignment, before anything is stored.
        QCOMPARE(p.userRecord.get().dump(), std::string(R"({"id":3,"name":"Z"})"));
        QCOMPARE(int(data().get("appScreenShots")->type()), 9);
        QCOMPARE(int(data().get("chartDatas")->type()), 6);

        // Reloading from disk shows that each assignment persisted; for hourTime only the last
        // value (7) remains.
        restart();
        auto &q = SessionStore::instance();
        QCOMPARE(q.userName.get(), QStringLiteral("zoë"));
        QCOMPARE(q.hourTime.get(), 7);
        QCOMPARE(q.userRecord.get().dump(), std::string(R"({"id":3,"name":"Z"})"));
        QCOMPARE(q.appScreenShots.get(), QStringList{QStringLiteral("http://127.0.0.1/a.png")});
        QCOMPARE(q.chartDatas.get(), (QList<qint64>{1, 0, 2, 0, 0, 3}));
        QCOMPARE(AppPreferences::instance().isModeDark.get(), false);
        // The stripped password must not appear in the box file either.
        QVERIFY(!fileContains("hunter2"));
    }

    void secretsGoToTheCredentialStoreOnly()
    {
        auto &p = SessionStore::instance();
        // Secrets are stored in the credential store under the key names checked below, not in the
        // box.
        p.password = QStringLiteral("s3cret-pass");
        p.bearerToken = QStringLiteral("bearer-tok");
        // Flushed first so the check below sees every pending write.
        awaitTask(data().flush());
        QCOMPARE(m_credentials->entries.value(QStringLiteral("password")), QStringLiteral("s3cret-pass"));
        QCOMPARE(m_credentials->entries.value(QStringLiteral("TokenPersonalInformation")), QStringLiteral("bearer-tok"));
        QCOMPARE(stored("password").dump(), std::string(R"("<absent>")"));
        QVERIFY(!fileContains("s3cret-pass") && !fileContains("bearer-tok"));
        restart();
        QCOMPARE(SessionStore::instance().password.get(), QStringLiteral("s3cret-pass"));
        QCOMPARE(SessionStore::instance().bearerToken.get(), QStringLiteral("bearer-tok"));
    }

    void oldSecretEntriesMoveOutOfTheBox_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("storeWorks");
        QTest::newRow("password") << "password" << true;
        QTest::newRow("token") << "TokenPersonalInformation" << true;
        // This row makes the credential store unavailable behind a guard with a 50 ms bound.
        QTest::newRow("store unavailable: entry stays") << "password" << false;
    }
    void oldSecretEntriesMoveOutOfTheBox()
    {
        QFETCH(QString, key);
        QFETCH(bool, storeWorks);
        // Leaves a secret in the box, as an earlier run stored it, next to an ordinary value that
        // must survive the migration.
        seed({{BoxKey(key), BoxValue::fromText("from-old-box")}, {"userName", BoxValue::fromText("bob")}});
        if (!storeWorks) {
            m_credentials->behaviour = MemoryCredentialStore::Behaviour::Unavailable;
            CredentialStore::setCurrent(std::make_shared<GuardedCredentialStore>(m_credentials, 50));
        }
        // Captured so the loop below can check that the secret's value was never logged.
        Console::Capture console;
        restart();
        auto &p = SessionStore::instance();
        const QString loaded = key == QLatin1String("password") ? p.password.get() : p.bearerToken.get();
        // The secret loads from the box whether or not the store works.
        QCOMPARE(loaded, QStringLiteral("from-old-box"));
        QCOMPARE(p.userName.get(), QStringLiteral("bob"));
        awaitTask(data().flush());
        // The box entry is removed only when the credential store took the value, so a failing
        // store loses nothing.
        QCOMPARE(data().contains(BoxKey(key)), !storeWorks);
        QCOMPARE(fileContains("from-old-box"), !storeWorks);
        for (const QString &line : console.lines())
            QVERIFY(!line.contains(QStringLiteral("from-old-box")));
        if (!storeWorks)
            return;
        QCOMPARE(m_credentials->entries.value(key), QStringLiteral("from-old-box"));
        // The box entry is gone now, so this second load can only read the value from the
        // credential store.
        restart();
        QCOMPARE(key == QLatin1String("password") ? SessionStore::instance().password.get()
                                                   : SessionStore::instance().bearerToken.get(),
                 QStringLiteral("from-old-box"));
    }

    void oldUserRecordLosesItsPassword()
    {
        // A stored record still carrying a password; loading must strip it and write the stripped
        // record back.
        seed({{"infoData", BoxValue::fromJson(Json::parse(R"({"id": 1, "password": "rec-pw"})"))}});
        restart();
        QCOMPARE(SessionStore::instance().userRecord.get().dump(), std::string(R"({"id":1})"));
        QVERIFY(!fileContains("rec-pw"));
        // A second load still shows no password, so the stripped record reached the file.
        restart();
        QCOMPARE(SessionStore::instance().userRecord.get().dump(), std::string(R"({"id":1})"));
    }

    void wrongStoredTypeEndsStartupNamingTheKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<BoxValue>("value");
        // Each row stores a value of the wrong kind under a known key. Loading must then throw
        // StoreError whose message names the key in double quotes, e.g. "hourTime" given the text
        // "5".
        QTest::newRow("text for an integer") << "hourTime" << BoxValue::fromText("5");
        QTest::newRow("real for an integer") << "admobAppId" << BoxValue::fromReal(5.5);
        QTest::newRow("integer for a text") << "userName" << BoxValue::fromInt(1);
        QTest::newRow("list for a map") << "infoData" << BoxValue::fromJson(Json::array());
        QTest::newRow("text for a list") << "applicationDate" << BoxValue::fromText("[]");
        // A chart list must have six entries (the default is six zeros), so five is rejected.
        QTest::newRow("five chart selections") << "chartDatas" << BoxValue::fromIntList({0, 0, 0, 0, 0});
        QTest::newRow("integers for texts") << "appScreenShots" << BoxValue::fromIntList({1});
        QTest::newRow("integer for a preference") << "isModeDark" << BoxValue::fromInt(0);
        // Secret keys are type-checked too, before any move to the credential store.
        QTest::newRow("integer for the password") << "password" << BoxValue::fromInt(0);
    }
    void wrongStoredTypeEndsStartupNamingTheKey()
    {
        QFETCH(QString, key);
        QFETCH(BoxValue, value);
        seed({{BoxKey(key), value}});
        try {
            restart();
            // Reached only if loading accepted the wrong type.
            QFAIL("start-up went on");
        } catch (const StoreError &e) {
            QVERIFY2(e.message().contains(QLatin1Char('"') + key + QLatin1Char('"')), qPrintable(e.message()));
        }
    }

    void typedListsMayBeStoredAsListsOfAnyValue()
    {
        // Typed lists accept generic JSON lists whose items fit; a JSON value accepts a stored
        // text list.
        seed({{"appScreenShots", BoxValue::fromJson(Json::parse(R"(["a", "b"])"))},
              {"chartDatas", BoxValue::fromJson(Json::parse("[1, 2, 3, 4, 5, 6]"))},
              {"admobData", BoxValue::fromTextList({"x"})}});
        restart();
        auto &p = SessionStore::instance();
        QCOMPARE(p.appScreenShots.get(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(p.chartDatas.get(), (QList<qint64>{1, 2, 3, 4, 5, 6}));
        QCOMPARE(p.admobData.get().dump(), std::string(R"(["x"])"));
    }

    void emptyClearsTheSession()
    {
        auto &p = SessionStore::instance();
        p.userName = QStringLiteral("bob");
        p.password = QStringLiteral("pw");
        p.bearerToken = QStringLiteral("tok");
        p.hourTime = 9;
        // It already holds its cleared value, so empty() writes no entry for it.
        p.totalAmount = 0; // already at its cleared value
        p.admobData = Json::parse("[1]");
        p.firstTime = true;
        AppPreferences::instance().isModeDark = false;
        // The maps box is cleared by empty() as well.
        Box *maps = p.mapsBox;
        awaitTask(maps->put("m", BoxValue::fromInt(1)));

        awaitTask(p.empty());
        awaitTask(data().flush());
        QCOMPARE(p.userName.get(), QString());
        QCOMPARE(p.password.get(), QString());
        QCOMPARE(p.hourTime.get(), 1);
        QCOMPARE(p.admobData.get().dump(), std::string("[]"));
        // firstTime reads true in memory after empty(), but it has no box entry, so the restart
        // below gives the default false.
        QCOMPARE(p.firstTime.get(), true);
        // Secrets are removed from the credential store too.
        QVERIFY(m_credentials->entries.isEmpty());
        QCOMPARE(maps->size(), size_t(0));
        // Lists and maps are written back empty; texts and numbers only where they changed.
        Json keys = Json::array();
        for (const auto &[key, entry] : data().entries())
            keys.push_back(key.toString().toStdString());
        // Every list and map key appears; of the scalars only hourTime and userName changed, so
        // totalAmount, password and isModeDark have no entry.
        QCOMPARE(QString::fromStdString(keys.dump()),
                 QStringLiteral(R"(["adminApplicationDate","admobAccount","admobAdUnitData","admobAppInfo","admobData",)"
                                R"("appScreenShots","applicationDate","chartDatas","hourTime","infoData","userName"])"));

        restart();
        // isModeDark returns to its default after the restart, since empty() left no entry for it.
        QCOMPARE(AppPreferences::instance().isModeDark.get(), true);
        QCOMPARE(SessionStore::instance().firstTime.get(), false);
        QCOMPARE(SessionStore::instance().password.get(), QString());
    }

    void credentialStoreFallsBackToMemory_data()
    {
        QTest::addColumn<int>("behaviour");
        QTest::newRow("unavailable") << int(MemoryCredentialStore::Behaviour::Unavailable);
        QTest::newRow("stalls past the bound") << int(MemoryCredentialStore::Behaviour::Stalls);
    }
    void credentialStoreFallsBackToMemory()
    {
        QFETCH(int, behaviour);
        auto inner = std::make_shared<MemoryCredentialStore>();
        inner->behaviour = MemoryCredentialStore::Behaviour(behaviour);
        // The guard bounds each call to the inner store at 50 ms, then falls back to an in-process
        // map.
        GuardedCredentialStore guarded(inner, 50);
        Console::Capture console;
        // The write reports Unavailable, yet the value stays readable from the fallback.
        QCOMPARE(awaitTask(guarded.write(QStringLiteral("password"), QStringLiteral("pw-123"))),
                 CredentialStore::Status::Unavailable);
        QCOMPARE(awaitTask(guarded.read(QStringLiteral("password"))).secret, QStringLiteral("pw-123"));
        QCOMPARE(awaitTask(guarded.read(QStringLiteral("other"))).status, CredentialStore::Status::NotFound);
        awaitTask(guarded.remove(QStringLiteral("password")));
        QCOMPARE(awaitTask(guarded.read(QStringLiteral("password"))).status, CredentialStore::Status::NotFound);
        // Several failing operations produce a single console line.
        QCOMPARE(console.lines().size(), 1);
        QVERIFY(console.lines().first().contains(QStringLiteral("unavailable")));
        // The inner store never received the value.
        QVERIFY(inner->entries.isEmpty());
    }

    void credentialEntriesArePerDataDirectory()
    {
        // The default data directory gets the bare service name; any other directory gets the name
        // followed by the directory in parentheses.
        QCOMPARE(CredentialStore::serviceName(Settings::defaultDataDir()), QStringLiteral("Quillet"));
        // "/x/.." resolves back to the directory itself, so equivalent spellings of a path share
        // credential entries.
        QCOMPARE(CredentialStore::serviceName(m_dir->path() + QStringLiteral("/x/..")),
                 QStringLiteral("Quillet (%1)").arg(m_dir->path()));
    }

private:
    bool fileContains(const char *text)
    {
        // Flushed so pending writes are in the file before its raw bytes are searched.
        awaitTask(data().flush());
        QFile f(data().dataPath());
        f.open(QIODevice::ReadOnly);
        return f.readAll().contains(text);
    }
};

QUILLET_TEST(StoreTest)
#include "StoreTest.moc"

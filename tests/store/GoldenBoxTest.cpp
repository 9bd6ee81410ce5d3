/*
 * Loads a session box that was written once and kept as files under the test data directory, and
 * checks it key by key and member by member against one table of expected values. init copies the
 * kept files into a fresh temporary directory and starts AppPreferences and SessionStore on it
 * with an in-memory credential store, and cleanup closes and resets them. everyStoredKeyReadsBack
 * reads the raw entries of the session's data box, so it pins the stored key names.
 * everyMemberLoadsItsKey goes through the members, so it pins which key each member maps to. When
 * the environment variable is set, initTestCase first writes the files anew through writeGolden,
 * using the same load and close steps.
 */
#include <QDir>
#include <QFile>
#include <QTest>
#include <nlohmann/json.hpp>

#include "AwaitTask.h"
#include "TempDataDir.h"
#include "TestRegistry.h"
#include "store/AppPreferences.h"
#include "store/Box.h"
#include "store/BoxStore.h"
#include "store/CredentialStore.h"
#include "store/MemoryCredentialStore.h"
#include "store/SessionStore.h"

// A session box written by an earlier build with every stored value set: whatever the code
// calls its members, the same files must load to the same values. QUILLET_WRITE_GOLDEN=DIR
// writes the files anew (only when the stored format changes on purpose).
class GoldenBoxTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDataDir> m_dir;

    // QUILLET_TEST_DATA_DIR is a string macro supplied at build time, and the kept files sit in
    // its golden subdirectory.
    static QString goldenDir() { return QStringLiteral(QUILLET_TEST_DATA_DIR "/golden"); }

    // Keys are the names stored in the box, which differ from several member names:
    // allPersonalInformation is read by personalDetails, infoData by userRecord,
    // isAdmobDataNotEmpty by hasStatistics and admobAccount by panels.
    static Json expectedEntries()
    {
        // allPersonalInformation holds a string of JSON text, not an object. Every other value is
        // kept as JSON of its own type.
        return Json::parse(R"({
            "allPersonalInformation": "{\"name\":\"Ada\"}",
            "infoData": {"id": 7, "username": "ada", "wallets": [{"id": 3, "card": "1234"}]},
            "applicationDate": [{"id": 1, "name": "Mapper", "status": "accepted"}],
            "adminApplicationDate": [{"id": 2, "name": "Tally", "status": "pending"}],
            "admobData": [{"DATE": "20261215", "ESTIMATED_EARNINGS": "1200000"}],
            "admobAdUnitData": [{"adUnitId": "u1", "displayName": "Banner 1"}],
            "admobAppInfo": [{"appId": "ca-app-pub-1~2"}],
            "userName": "ada",
            "admobAppId": 42,
            "titleImageUrl": "http://127.0.0.1/files/images/a.png",
            "appScreenShots": ["http://127.0.0.1/s1.png", "http://127.0.0.1/s2.png"],
            "thumbNail": "http://127.0.0.1/t.png",
            "appName": "Mapper",
            "appVersion": "0.0.3",
            "hourTime": 2026121514,
            "totalAmount": 45000000,
            "isAdmobDataNotEmpty": true,
            "admobAccount": [{"id": 9, "name": "panel one"}],
            "chartDatas": [1, 2, 3, 4, 5, 6],
            "firstTime": true,
            "isModeDark": false,
            "themeMode": 2
        })");
    }

    // Comparing dumped text lets a failing QCOMPARE print both values.
    static QString text(const Json &j) { return QString::fromStdString(j.dump()); }

    void load(const QString &dir)
    {
        // An in-memory credential store keeps the session's secrets inside the test process.
        CredentialStore::setCurrent(std::make_shared<MemoryCredentialStore>());
        // Reset comes before initialise, so no store from a previous load carries over.
        BoxStore::reset();
        BoxStore::initialise(dir);
        AppPreferences::reset();
        SessionStore::reset();
        awaitTask(AppPreferences::instance().initStore());
        awaitTask(SessionStore::instance().initStore());
    }

    void close()
    {
        // closeAll is awaited before the resets, so pending writes reach the files first.
        awaitTask(BoxStore::closeAll());
        BoxStore::reset();
        AppPreferences::reset();
        SessionStore::reset();
        CredentialStore::setCurrent(nullptr);
    }

    // Sets every stored value through the stores, as a running client would.
    void writeGolden(const QString &dir)
    {
        // The target directory may not exist yet.
        QDir().mkpath(dir);
        load(dir);
        auto &p = SessionStore::instance();
        const Json e = expectedEntries();
        // The string is extracted and passed as text, matching how the member keeps it.
        p.personalDetails.set(QString::fromStdString(e["allPersonalInformation"].get<std::string>()));
        p.userRecord.set(e["infoData"]);
        p.applications.set(e["applicationDate"]);
        p.adminApplications.set(e["adminApplicationDate"]);
        p.admobData.set(e["admobData"]);
        p.networkAdUnits.set(e["admobAdUnitData"]);
        p.admobAppInfo.set(e["admobAppInfo"]);
        p.userName.set(QStringLiteral("ada"));
        p.admobAppId.set(42);
        p.titleImageUrl.set(QStringLiteral("http://127.0.0.1/files/images/a.png"));
        p.appScreenShots.set({QStringLiteral("http://127.0.0.1/s1.png"), QStringLiteral("http://127.0.0.1/s2.png")});
        p.thumbNail.set(QStringLiteral("http://127.0.0.1/t.png"));
        p.appName.set(QStringLiteral("Mapper"));
        p.appVersion.set(QStringLiteral("0.0.3"));
        p.hourTime.set(2026121514);
        p.totalAmount.set(45000000);
        p.hasStatistics.set(true);
        p.panels.set(e["admobAccount"]);
        p.chartDatas.set({1, 2, 3, 4, 5, 6});
        p.firstTime.set(true);
        AppPreferences::instance().isModeDark.set(false);
        AppPreferences::instance().themeMode.set(2);
        // Closing writes every value set above into the files in dir.
        close();
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QByteArray target = qgetenv("QUILLET_WRITE_GOLDEN");
        // Writing happens before any test runs, into the directory the variable names. The tests
        // still read the kept files from goldenDir.
        if (!target.isEmpty())
            writeGolden(QString::fromLocal8Bit(target));
    }

    void init()
    {
        m_dir = std::make_unique<TempDataDir>();
        const QDir golden(goldenDir());
        // Only plain files are copied, so the box is expected to lie flat in the golden directory.
        const QStringList files = golden.entryList(QDir::Files);
        QVERIFY2(!files.isEmpty(), "the golden box is missing");
        for (const QString &f : files)
            QVERIFY(QFile::copy(golden.filePath(f), m_dir->filePath(f)));
        load(m_dir->path());
    }
    void cleanup() { close(); }

    // Every key of the golden box holds exactly what was written, read straight from the box.
    void everyStoredKeyReadsBack()
    {
        Box &data = *SessionStore::instance().dataBox;
        const Json e = expectedEntries();
        // Every key is looked up in the session's data box, the preference keys isModeDark and
        // themeMode included.
        for (auto it = e.begin(); it != e.end(); ++it) {
            // Null when the key is absent, and the failure message then names the key.
            const BoxValue *v = data.get(QString::fromStdString(it.key()));
            QVERIFY2(v, it.key().c_str());
            // Compared as dumped JSON, so numbers, arrays and nested objects must match in type as
            // well as value.
            QCOMPARE(QString::fromStdString(v->toJson().dump()), QString::fromStdString(it.value().dump()));
        }
    }

    // The stores' members load the same values.
    void everyMemberLoadsItsKey()
    {
        auto &p = SessionStore::instance();
        const Json e = expectedEntries();
        // The member returns the stored JSON text unchanged.
        QCOMPARE(p.personalDetails.get(), QStringLiteral("{\"name\":\"Ada\"}"));
        QCOMPARE(text(p.userRecord.get()), text(e["infoData"]));
        QCOMPARE(text(p.applications.get()), text(e["applicationDate"]));
        QCOMPARE(text(p.adminApplications.get()), text(e["adminApplicationDate"]));
        QCOMPARE(text(p.admobData.get()), text(e["admobData"]));
        QCOMPARE(text(p.networkAdUnits.get()), text(e["admobAdUnitData"]));
        QCOMPARE(text(p.admobAppInfo.get()), text(e["admobAppInfo"]));
        QCOMPARE(p.userName.get(), QStringLiteral("ada"));
        QCOMPARE(p.admobAppId.get(), 42);
        QCOMPARE(p.titleImageUrl.get(), QStringLiteral("http://127.0.0.1/files/images/a.png"));
        QCOMPARE(p.appScreenShots.get(),
                 QStringList({QStringLiteral("http://127.0.0.1/s1.png"), QStringLiteral("http://127.0.0.1/s2.png")}));
        QCOMPARE(p.thumbNail.get(), QStringLiteral("http://127.0.0.1/t.png"));
        QCOMPARE(p.appName.get(), QStringLiteral("Mapper"));
        QCOMPARE(p.appVersion.get(), QStringLiteral("0.0.3"));
        QCOMPARE(p.hourTime.get(), 2026121514);
        QCOMPARE(p.totalAmount.get(), 45000000);
        QCOMPARE(p.hasStatistics.get(), true);
        QCOMPARE(text(p.panels.get()), text(e["admobAccount"]));
        // chartDatas reads back as a list of 64-bit integers.
        QCOMPARE(p.chartDatas.get(), QList<qint64>({1, 2, 3, 4, 5, 6}));
        QCOMPARE(p.firstTime.get(), true);
        QCOMPARE(AppPreferences::instance().isModeDark.get(), false);
        QCOMPARE(AppPreferences::instance().themeMode.get(), 2);
    }
};

QUILLET_TEST(GoldenBoxTest)
#include "GoldenBoxTest.moc"

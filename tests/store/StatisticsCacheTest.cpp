// The kept statistics on disk: back after a restart for their user only, gone after logging out.
#include <QTest>
#include <nlohmann/json.hpp>

#include "AwaitTask.h"
#include "TempDataDir.h"
#include "TestRegistry.h"
#include "common/Clock.h"
#include "store/AppPreferences.h"
#include "store/BoxStore.h"
#include "store/CredentialStore.h"
#include "store/MemoryCredentialStore.h"
#include "store/SessionStore.h"
#include "store/StatisticsCache.h"

class StatisticsCacheTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDataDir> m_dir;

    void restartOnSameFiles()
    {
        awaitTask(BoxStore::closeAll());
        BoxStore::reset();
        BoxStore::initialise(m_dir->path());
        AppPreferences::reset();
        SessionStore::reset();
        awaitTask(AppPreferences::instance().initStore());
        awaitTask(SessionStore::instance().initStore());
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<TempDataDir>();
        CredentialStore::setCurrent(std::make_shared<MemoryCredentialStore>());
        restartOnSameFiles();
    }
    void cleanup()
    {
        awaitTask(BoxStore::closeAll());
        BoxStore::reset();
        AppPreferences::reset();
        SessionStore::reset();
        CredentialStore::setCurrent(nullptr);
    }

    void keptForTheirUserAcrossARestart()
    {
        const QDateTime received(QDate(2026, 3, 10), QTime(14, 5), Qt::UTC);
        ManualClock clock(received);
        ScopedClock scoped(clock);
        const Json rows = Json::array({Json{{"DATE", "20260310"}, {"AD_UNIT", "u"}, {"ESTIMATED_EARNINGS", 1'234'567}}});
        const Json units = Json::array({Json{{"adUnitId", "u"}, {"displayName", "Home"}}});
        const Json record = Json{{"id", 7}, {"username", "ada"}, {"verified", true}};
        {
            auto &session = SessionStore::instance();
            session.userName = QStringLiteral("ada");
            session.userRecord = record;
            session.applications = Json::array({Json{{"id", 3}}});
            session.admobAppId = 3;
            session.admobData = rows;
            session.networkAdUnits = units;
            session.totalAmount = 42;
            StatisticsCache::instance().keep();
            // What the session box held goes; the kept copy must not depend on it.
            session.admobData = Json::array();
            session.totalAmount = 0;
        }
        restartOnSameFiles();
        auto &session = SessionStore::instance();
        auto &cache = StatisticsCache::instance();
        QCOMPARE(cache.receivedAtMs.get(), 0);
        QVERIFY(!cache.hasFor(QStringLiteral("bob")));
        QVERIFY(!cache.restoreFor(QStringLiteral("bob")));
        QVERIFY(session.admobData.get() == Json::array());

        QVERIFY(cache.hasFor(QStringLiteral("ada")));
        QVERIFY(cache.restoreFor(QStringLiteral("ada")));
        QVERIFY(session.admobData.get() == rows);
        QVERIFY(session.networkAdUnits.get() == units);
        QVERIFY(session.userRecord.get() == record);
        QCOMPARE(session.totalAmount.get(), 42);
        QCOMPARE(session.admobAppId.get(), 3);
        QVERIFY(session.hasStatistics.get());
        QCOMPARE(cache.receivedAtMs.get(), received.toMSecsSinceEpoch());
        QVERIFY(cache.offline.get());

        // Logging out takes them off the disk as well.
        awaitTask(session.empty());
        QVERIFY(!cache.offline.get());
        restartOnSameFiles();
        QVERIFY(!StatisticsCache::instance().hasFor(QStringLiteral("ada")));
    }
};

QUILLET_TEST(StatisticsCacheTest)
#include "StatisticsCacheTest.moc"

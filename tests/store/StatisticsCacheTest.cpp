// The kept statistics on disk: back after a restart for their user only, gone after logging out;
// what is asked of them while their box is still being read applies after it, in order.
#include <QTest>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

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

namespace {

// The real file system, except that the statistics box cannot be locked (the first step of
// reading it) until the gate opens: the box stays "being read" for as long as a test needs.
class GatedStatisticsFiles : public BoxFileSystem
{
public:
    // The flag is set under the mutex and the notification is sent after releasing it. lock()
    // checks the flag under the same mutex, so a waiter cannot miss the opening, and opening twice
    // does nothing more.
    void openGate()
    {
        {
            std::lock_guard guard(m_mutex);
            m_open = true;
        }
        m_opened.notify_all();
    }

    bool exists(const QString &path) override { return m_real->exists(path); }
    void makeDirectory(const QString &path) override { m_real->makeDirectory(path); }
    std::unique_ptr<File> open(const QString &path, OpenMode mode) override { return m_real->open(path, mode); }
    void remove(const QString &path) override { m_real->remove(path); }
    void rename(const QString &from, const QString &to) override { m_real->rename(from, to); }
    void syncDirectory(const QString &path) override { m_real->syncDirectory(path); }
    // Only paths containing "statistics" wait, and every other box opens as usual. The calling
    // thread blocks here until openGate.
    std::unique_ptr<Lock> lock(const QString &path) override
    {
        if (path.contains(QLatin1String("statistics"))) {
            std::unique_lock guard(m_mutex);
            m_opened.wait(guard, [this] { return m_open; });
        }
        return m_real->lock(path);
    }

private:
    std::shared_ptr<BoxFileSystem> m_real = BoxFileSystem::native();
    std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_open = false;
};

// One row of earnings. The unit name tells whose rows a session holds.
Json statisticsRows(const char *unit)
{
    return Json::array({Json{{"DATE", "20260310"}, {"AD_UNIT", unit}, {"ESTIMATED_EARNINGS", 5}}});
}

} // namespace

class StatisticsCacheTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDataDir> m_dir;
    // Set only by the test that gates the statistics box, and cleanup opens it before closing.
    std::shared_ptr<GatedStatisticsFiles> m_gate;

    // Closes and flushes every box, then starts the stores again on the same directory, as an app
    // restart would.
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
        // In-memory credentials keep the session's secrets inside the test process.
        CredentialStore::setCurrent(std::make_shared<MemoryCredentialStore>());
        restartOnSameFiles();
    }
    void cleanup()
    {
        // Opened first, so no read still blocked in lock() keeps closeAll waiting.
        if (m_gate)
            m_gate->openGate();
        awaitTask(BoxStore::closeAll());
        // Dropped before the reset, so the next test does not start on the gated file system.
        BoxStore::setFileSystem(nullptr);
        m_gate.reset();
        BoxStore::reset();
        AppPreferences::reset();
        SessionStore::reset();
        CredentialStore::setCurrent(nullptr);
    }

    void keptForTheirUserAcrossARestart()
    {
        const QDateTime received(QDate(2026, 3, 10), QTime(14, 5), Qt::UTC);
        // A fixed clock makes the time of keep known, to compare with receivedAtMs after the
        // restore.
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
            // Copies the session's statistics, with its user name, into the statistics box.
            StatisticsCache::instance().keep();
            // What the session box held goes; the kept copy must not depend on it.
            session.admobData = Json::array();
            session.totalAmount = 0;
        }
        restartOnSameFiles();
        auto &session = SessionStore::instance();
        auto &cache = StatisticsCache::instance();
        // Nothing is restored yet, so no receive time is set.
        QCOMPARE(cache.receivedAtMs.get(), 0);
        QVERIFY(!cache.hasFor(QStringLiteral("bob")));
        // Bob has nothing kept, and the failed restore leaves the session's rows empty.
        QVERIFY(!cache.restoreFor(QStringLiteral("bob")));
        QVERIFY(session.admobData.get() == Json::array());

        QVERIFY(cache.hasFor(QStringLiteral("ada")));
        // Restoring puts back every kept value, including those cleared from the session before
        // the restart.
        QVERIFY(cache.restoreFor(QStringLiteral("ada")));
        QVERIFY(session.admobData.get() == rows);
        QVERIFY(session.networkAdUnits.get() == units);
        QVERIFY(session.userRecord.get() == record);
        QCOMPARE(session.totalAmount.get(), 42);
        QCOMPARE(session.admobAppId.get(), 3);
        QVERIFY(session.hasStatistics.get());
        QCOMPARE(cache.receivedAtMs.get(), received.toMSecsSinceEpoch());
        // Restored statistics are marked offline.
        QVERIFY(cache.offline.get());

        // Logging out takes them off the disk as well.
        awaitTask(session.empty());
        // empty() also clears the offline flag.
        QVERIFY(!cache.offline.get());
        restartOnSameFiles();
        // After this restart nothing is kept for Ada.
        QVERIFY(!StatisticsCache::instance().hasFor(QStringLiteral("ada")));
    }

    // Ada's statistics are kept; at the next start, while the box is still being read, the
    // steps run. Afterwards only the kept statistics of keptFor are on disk.
    void stepsWhileTheBoxIsReadApplyAfterItInOrder_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("keptFor");
        // keep: Bob's statistics replace Ada's.
        QTest::newRow("keep") << QStringList{"keep"} << "bob";
        // clear, keep: the clear runs first, then Bob's statistics are kept.
        QTest::newRow("clear, keep") << QStringList{"clear", "keep"} << "bob";
        // keep, clear: the clear comes last and removes Bob's statistics as well.
        QTest::newRow("keep, clear") << QStringList{"keep", "clear"} << "";
        // restore: Ada's statistics come back and stay kept.
        QTest::newRow("restore") << QStringList{"restore"} << "ada";
    }
    void stepsWhileTheBoxIsReadApplyAfterItInOrder()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, keptFor);
        {
            auto &session = SessionStore::instance();
            session.userName = QStringLiteral("ada");
            session.admobData = statisticsRows("ada-unit");
            StatisticsCache::instance().keep();
        }
        m_gate = std::make_shared<GatedStatisticsFiles>();
        // Installed before the restart, so locking the statistics box waits for the gate.
        BoxStore::setFileSystem(m_gate);
        restartOnSameFiles();
        auto &session = SessionStore::instance();
        auto &cache = StatisticsCache::instance();
        // box() stays null while the read is held at the gate.
        QVERIFY2(!cache.box(), "the box is still being read");

        // The clear tasks are kept and awaited only after the gate opens.
        std::vector<QCoro::Task<void>> clearings;
        std::thread opener;
        for (const QString &step : steps) {
            // Bob's keep is asked while the box is still unread, and it must still apply once the
            // box loads.
            if (step == QLatin1String("keep")) {
                session.userName = QStringLiteral("bob");
                session.admobData = statisticsRows("bob-unit");
                cache.keep();
            } else if (step == QLatin1String("clear")) {
                clearings.push_back(cache.clear());
            } else {
                // The restore waits for the box, which opens meanwhile.
                opener = std::thread([gate = m_gate] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    gate->openGate();
                });
                QVERIFY(cache.restoreFor(QStringLiteral("ada")));
                QVERIFY(session.admobData.get() == statisticsRows("ada-unit"));
            }
        }
        // For rows without a restore. In the restore row the gate is already open, and opening it
        // again changes nothing.
        m_gate->openGate();
        if (opener.joinable())
            opener.join();
        // Waits until the box is read and the steps made meanwhile have applied.
        awaitTask(cache.opened());
        for (auto &clearing : clearings)
            awaitTask(clearing);

        // A restart shows what reached the disk.
        restartOnSameFiles();
        auto &after = StatisticsCache::instance();
        QCOMPARE(after.hasFor(QStringLiteral("ada")), keptFor == QLatin1String("ada"));
        QCOMPARE(after.hasFor(QStringLiteral("bob")), keptFor == QLatin1String("bob"));
        if (keptFor == QLatin1String("bob")) {
            // Bob's kept rows come back, not Ada's.
            QVERIFY(after.restoreFor(keptFor));
            QVERIFY(SessionStore::instance().admobData.get() == statisticsRows("bob-unit"));
        }
    }
};

QUILLET_TEST(StatisticsCacheTest)
#include "StatisticsCacheTest.moc"

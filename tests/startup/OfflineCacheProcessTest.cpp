// The real client started with a stored session and kept statistics while the backend is down:
// it opens the home shell on them instead of waiting on the splash.
#include <QDeadlineTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTest>
#include <nlohmann/json.hpp>

#include "TaskRunner.h"
#include "TempDataDir.h"
#include "TestRegistry.h"
#include "store/Box.h"
#include "store/BoxKey.h"
#include "store/BoxStore.h"
#include "store/BoxValue.h"

namespace {

// Plants a user name and password in the data box and a full set of kept statistics in the
// statistics box, so the client has something to open without a backend.
QCoro::Task<bool> plantKeptStatistics(QString dir)
{
    BoxStore::initialise(dir);
    Box *data = co_await BoxStore::open(QStringLiteral("data"));
    co_await data->put(BoxKey("userName"), BoxValue::fromText("kept_user"));
    // Moved into the credential store by the client, as an older client left it.
    co_await data->put(BoxKey("password"), BoxValue::fromText("Kept#Pass77"));
    Box *kept = co_await BoxStore::open(QStringLiteral("statistics"));
    const Json app = {{"platform", "ANDROID"}, {"status", "accepted"}, {"id", 3}, {"user_id", 7}, {"name", "Three"},
                      {"description", "three"}, {"url", "https://127.0.0.1/three"}, {"created_at", 1},
                      {"last_status_change", 1}, {"thumbnail", ""}, {"screenshots", Json::array()}};
    const Json row = {{"DATE", "20260310"}, {"AD_UNIT", "u"}, {"ESTIMATED_EARNINGS", 2'500'000}, {"IMPRESSIONS", 9}};
    // All statistics entries are written with a single putAll call.
    std::vector<Box::Change> changes;
    // The owner is the same kept_user name as in the data box.
    changes.emplace_back(BoxKey("owner"), BoxValue::fromText("kept_user"));
    changes.emplace_back(BoxKey("receivedAt"), BoxValue::fromDateUtc(1.7e12, true));
    changes.emplace_back(BoxKey("userRecord"), BoxValue::fromJson(Json{{"id", 7}, {"username", "kept_user"}, {"verified", true}}));
    changes.emplace_back(BoxKey("applications"), BoxValue::fromJson(Json::array({app})));
    changes.emplace_back(BoxKey("report"), BoxValue::fromJson(Json::array({row})));
    changes.emplace_back(BoxKey("apps"), BoxValue::fromJson(Json::array()));
    changes.emplace_back(BoxKey("adunits"), BoxValue::fromJson(Json::array()));
    changes.emplace_back(BoxKey("totalAmount"), BoxValue::fromInt(5));
    changes.emplace_back(BoxKey("appId"), BoxValue::fromInt(3));
    co_await kept->putAll(std::move(changes));
    // Closing every box leaves nothing held open by the test process when the client opens the
    // folder.
    co_await BoxStore::closeAll();
    co_return true;
}

// Asks the system for a free loopback port by listening on port 0 and returns it; the probe closes
// when it goes out of scope, so nothing listens there and the client's connections fail. Returns 0
// if listening fails.
int freeKeptPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

} // namespace

class OfflineCacheProcessTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void backendDownOpensTheKeptStatistics()
    {
#ifndef QUILLET_CLIENT_BINARY
        QSKIP("the desktop client is not part of this build");
#else
        TempDataDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(runTask(plantKeptStatistics(dir.path())).value.value_or(false));
        BoxStore::reset();
        const int port = freeKeptPort();
        QVERIFY(port > 0);

        QProcess client;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QUILLET_DATA_DIR"), dir.path());
        // The backend address points at the freed port, so every request finds no server.
        env.insert(QStringLiteral("QUILLET_BASE_URL"), QStringLiteral("http://127.0.0.1:%1").arg(port));
        env.remove(QStringLiteral("QUILLET_SETTINGS"));
        // The client should quit once it opens the home shell, which ends the wait below.
        env.insert(QStringLiteral("QUILLET_QUIT_ON_ROUTE"), QStringLiteral("/Home_app"));
        client.setProcessEnvironment(env);
        client.start(QStringLiteral(QUILLET_CLIENT_BINARY), {});
        QVERIFY2(client.waitForFinished(60000), "the client did not reach the home shell");
        const QString console = QString::fromUtf8(client.readAllStandardError());
        QVERIFY2(client.exitStatus() == QProcess::NormalExit && client.exitCode() == 0, qPrintable(console));
        // The offline message shows the backend was tried and not reached, yet the home shell
        // opened from the kept data and the sign-up route never did.
        QVERIFY2(console.contains(QStringLiteral("Offline: The server could not be reached")), qPrintable(console));
        QVERIFY2(console.contains(QStringLiteral("Opened /Home_app")), qPrintable(console));
        QVERIFY2(!console.contains(QStringLiteral("Opened /sighUp_app")), qPrintable(console));
#endif
    }
};

QUILLET_TEST(OfflineCacheProcessTest)
#include "OfflineCacheProcessTest.moc"

// The real client started with a stored session while the backend is down, and the backend
// coming up later: the session survives and the next try reaches the home shell.
#include <QDeadlineTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTest>
#include <httplib.h>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "TaskRunner.h"
#include "StartChain.h"
#include "TempDataDir.h"
#include "TestRegistry.h"
#include "store/Box.h"
#include "store/BoxKey.h"
#include "store/BoxStore.h"
#include "store/BoxValue.h"
#include "store/CredentialStore.h"

namespace {

constexpr const char *offlineUserName = "offline_user";
constexpr const char *offlinePassword = "Offline#Pass77";

// Leaves only a user name and a password in the data box, the session the client must keep while
// the backend is down.
QCoro::Task<bool> plantOfflineSession(QString dir)
{
    BoxStore::initialise(dir);
    Box *data = co_await BoxStore::open(QStringLiteral("data"));
    co_await data->put(BoxKey("userName"), BoxValue::fromText(offlineUserName));
    // Moved into the credential store by the client, as an older client left it.
    co_await data->put(BoxKey("password"), BoxValue::fromText(offlinePassword));
    co_await BoxStore::closeAll();
    co_return true;
}

// Reads the user name back from the data box; an absent key gives an empty string.
QCoro::Task<QString> storedOfflineUserName(QString dir)
{
    BoxStore::initialise(dir);
    Box *data = co_await BoxStore::open(QStringLiteral("data"));
    const BoxValue *value = data->get(BoxKey("userName"));
    const QString name = value ? QString::fromStdString(value->text()) : QString();
    co_await BoxStore::closeAll();
    co_return name;
}

QCoro::Task<QString> storedOfflinePassword()
{
    const CredentialStore::Result result = co_await CredentialStore::current()->read(QStringLiteral("password"));
    co_return result.status == CredentialStore::Status::Ok ? result.secret : QString();
}

// A free loopback port: taken and given back at once.
int freeOfflinePort()
{
    QTcpServer probe;
    // Port 0 lets the system pick; the probe closes on return, leaving the port free for the late
    // backend to bind.
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

// The backend that comes up late, on the port the client was given from the start.
class LateBackend
{
public:
    // Stop comes first: listen_after_bind blocks on the server thread until the server stops, so
    // joining before it would hang.
    ~LateBackend()
    {
        m_server.stop();
        if (m_thread.joinable())
            m_thread.join();
    }

    // Registers every route before binding, binds on the calling thread so a taken port shows as
    // false, then serves on its own thread and returns only once the server is running.
    bool start(int port)
    {
        // Each route answers with a success envelope wrapping msg and records its path; path
        // points to a string literal, so the capture stays valid for the server's life.
        const auto answer = [this](const char *path, Json msg) {
            m_server.Post(path, [this, path, msg](const httplib::Request &, httplib::Response &res) {
                {
                    // Handlers run on the server's threads while the test reads paths from its
                    // own, so both sides take the mutex.
                    std::lock_guard lock(m_mutex);
                    m_paths.append(QString::fromLatin1(path));
                }
                res.set_content(Json{{"status", "success"}, {"code", 200}, {"msg", msg}}.dump(), "application/json");
            });
        };
        answer("/login", Json{{"token", "late-token-5b1c"}});
        answer("/get_user", Json{{"id", 7},          {"username", offlineUserName}, {"email", "o@example.com"},
                                 {"phone", ""},       {"verified", true},     {"is_admin", false},
                                 {"full_name", "Ada"}, {"wallets", Json::array()}});
        answer("/get_user_apps", Json{{"data", Json::array()}, {"total", 0}});
        answer("/get_version", Json{{"version", "0.0.1"}});
        // A kept-alive connection answers at most one request before closing.
        m_server.set_keep_alive_max_count(1);
        if (!m_server.bind_to_port("127.0.0.1", port))
            return false;
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // Waits in 1 ms steps so requests the client sends right after start are served.
        while (!m_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    }

    // Returns a copy taken under the lock.
    QStringList paths() const
    {
        std::lock_guard lock(m_mutex);
        return m_paths;
    }

private:
    httplib::Server m_server;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    QStringList m_paths;
};

} // namespace

class OfflineStartProcessTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void backendDownKeepsTheSessionUntilItComesUp()
    {
#ifndef QUILLET_CLIENT_BINARY
        QSKIP("the desktop client is not part of this build");
#else
        TempDataDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(runTask(plantOfflineSession(dir.path())).value.value_or(false));
        const int port = freeOfflinePort();
        QVERIFY(port > 0);

        QProcess client;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QUILLET_DATA_DIR"), dir.path());
        env.insert(QStringLiteral("QUILLET_BASE_URL"), QStringLiteral("http://127.0.0.1:%1").arg(port));
        env.remove(QStringLiteral("QUILLET_SETTINGS"));
        env.insert(QStringLiteral("QUILLET_QUIT_ON_ROUTE"), QStringLiteral("/Home_app"));
        client.setProcessEnvironment(env);
        client.start(QStringLiteral(QUILLET_CLIENT_BINARY), {});

        // The splash says the server is out of reach and waits.
        QString console;
        const QString offline = QStringLiteral("Offline: The server could not be reached");
        QDeadlineTimer deadline(60000);
        // Reads stderr until the offline message appears, 60 s pass or the client exits; the
        // checks after the loop tell which.
        while (!console.contains(offline) && !deadline.hasExpired() && client.state() != QProcess::NotRunning) {
            client.waitForReadyRead(200);
            console += QString::fromUtf8(client.readAllStandardError());
        }
        QVERIFY2(console.contains(offline), qPrintable(console));
        // While the backend is down the client must not have left the session for /sighUp_app.
        QVERIFY2(!console.contains(QStringLiteral("Opened /sighUp_app")), qPrintable(console));
        // Counts the offline reports so far; the same count at the end means no offline report was
        // printed after this point.
        const int triesWhileDown = int(console.count(QStringLiteral("Offline: ")));

        // The backend comes up; the next try, one pause later, opens the home shell.
        LateBackend backend;
        QVERIFY(backend.start(port));
        QVERIFY2(client.waitForFinished(60000), "the client did not reach the home shell");
        console += QString::fromUtf8(client.readAllStandardError());
        QVERIFY2(client.exitStatus() == QProcess::NormalExit && client.exitCode() == 0, qPrintable(console));
        QVERIFY2(console.contains(QStringLiteral("Opened /Home_app")), qPrintable(console));
        QCOMPARE(int(console.count(QStringLiteral("Offline: "))), triesWhileDown);
        QVERIFY2(!console.contains(QLatin1String(offlinePassword)), "the password reached the console");
        // Every request of the start chain reached the late backend, in any order.
        QCOMPARE(sortedPaths(backend.paths()), startChain);

        // The session was never cleared: the box and the credential store still hold it.
        QCOMPARE(runTask(storedOfflineUserName(dir.path())).value.value_or(QString()), QString::fromLatin1(offlineUserName));
        BoxStore::initialise(dir.path());
        // The credential store of this folder, not of an earlier test's.
        CredentialStore::setCurrent(nullptr);
        QCOMPARE(runTask(storedOfflinePassword()).value.value_or(QString()), QString::fromLatin1(offlinePassword));
        // Cleared again so later tests do not get this folder's credential store.
        CredentialStore::setCurrent(nullptr);
#endif
    }
};

QUILLET_TEST(OfflineStartProcessTest)
#include "OfflineStartProcessTest.moc"

/*
 * Runs the built desktop client as a child process against a temporary data folder and checks its
 * start from outside. A planted user name and password lead through login to the home shell
 * against a fake backend; a data folder that cannot be created ends the start with exit code 1 and
 * a message; a termination signal during a demo run ends it normally and removes its data folder.
 * The coroutine helpers plant and inspect boxes from the test process and close every box before
 * or after the client runs, and each test skips when the client binary is not part of the build.
 */
#include <QCoro/QCoroTask>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <nlohmann/json.hpp>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

#include "FakeBackend.h"
#include "StartChain.h"
#include "TaskRunner.h"
#include "TempDataDir.h"
#include "TestRegistry.h"
#include "store/Box.h"
#include "store/BoxKey.h"
#include "store/BoxStore.h"
#include "store/BoxValue.h"
#include "store/CredentialStore.h"

namespace {

constexpr const char *userName = "planted_user";
constexpr const char *password = "Planted#Pass99";
constexpr const char *token = "planted-token-7f3a9c";

// Writes the user name and the password into the data box as an older client stored them; closing
// all boxes afterwards leaves nothing held open by the test process when the client opens the
// folder.
QCoro::Task<bool> plant(QString dir)
{
    BoxStore::initialise(dir);
    Box *data = co_await BoxStore::open(QStringLiteral("data"));
    co_await data->put(BoxKey("userName"), BoxValue::fromText(userName));
    // Where an older client kept the password; the client moves it into the credential store.
    co_await data->put(BoxKey("password"), BoxValue::fromText(password));
    co_await BoxStore::closeAll();
    co_return true;
}

QCoro::Task<bool> passwordLeftInBox(QString dir)
{
    BoxStore::initialise(dir);
    Box *data = co_await BoxStore::open(QStringLiteral("data"));
    // get gives null for a key the box does not hold.
    const bool left = data->get(BoxKey("password")) != nullptr;
    co_await BoxStore::closeAll();
    co_return left;
}

QCoro::Task<QString> storedPassword()
{
    const CredentialStore::Result result = co_await CredentialStore::current()->read(QStringLiteral("password"));
    // Any status other than Ok gives an empty string, which the comparison in the test then
    // rejects.
    co_return result.status == CredentialStore::Status::Ok ? result.secret : QString();
}

} // namespace

class ClientStartTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void storedCredentialsLeadToTheHomeShell()
    {
#ifndef QUILLET_CLIENT_BINARY
        QSKIP("the desktop client is not part of this build");
#else
        TempDataDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(runTask(plant(dir.path())).value.value_or(false));

        FakeBackend backend;
        // Each path gets a fixed success envelope; the token handed out here is the one later
        // expected in the Authorization header.
        backend.on(QStringLiteral("/login"), FakeBackend::envelope(200, Json{{"token", token}}));
        backend.on(QStringLiteral("/get_user"),
                   FakeBackend::envelope(200, Json{{"id", 7},
                                                   {"username", userName},
                                                   {"email", "p@example.com"},
                                                   {"phone", ""},
                                                   {"verified", true},
                                                   {"is_admin", false},
                                                   {"full_name", "Ada Byron"},
                                                   {"wallets", Json::array()}}));
        backend.on(QStringLiteral("/get_user_apps"),
                   FakeBackend::envelope(200, Json{{"data", Json::array()}, {"total", 0}}));
        backend.on(QStringLiteral("/get_version"), FakeBackend::envelope(200, Json{{"version", "0.0.1"}}));

        QProcess client;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the client run without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QUILLET_DATA_DIR"), dir.path());
        env.insert(QStringLiteral("QUILLET_BASE_URL"), backend.baseUrl());
        // The keyring session keeps its own configuration folder, so no settings file of the user's.
        env.remove(QStringLiteral("QUILLET_SETTINGS"));
        // The client is expected to exit on its own once it opens this route, which is what
        // waitForFinished waits for.
        env.insert(QStringLiteral("QUILLET_QUIT_ON_ROUTE"), QStringLiteral("/Home_app"));
        client.setProcessEnvironment(env);
        client.start(QStringLiteral(QUILLET_CLIENT_BINARY), {});
        QVERIFY2(client.waitForFinished(60000), "the client did not reach the home shell");
        const QString console = QString::fromUtf8(client.readAllStandardError());
        // Stderr is printed on failure to show where the start stopped.
        QVERIFY2(client.exitStatus() == QProcess::NormalExit && client.exitCode() == 0, qPrintable(console));
        QVERIFY2(console.contains(QStringLiteral("Opened /Home_app")), qPrintable(console));
        // Neither secret may appear anywhere in the log.
        QVERIFY2(!console.contains(QLatin1String(password)), "the password reached the console");
        QVERIFY2(!console.contains(QLatin1String(token)), "the token reached the console");

        QStringList paths;
        for (const auto &request : backend.requests())
            paths << request.path;
        // sortedPaths compares the requests against the expected start chain regardless of order;
        // the next line then pins login before get_user.
        QCOMPARE(sortedPaths(paths), startChain);
        QCOMPARE(paths.mid(0, 2), (QStringList{"/login", "/get_user"}));
        // The login request body carries the planted user name.
        QVERIFY(backend.requests().first().json()["username"] == userName);
        QCOMPARE(backend.lastRequest("/get_user").header("Authorization"), QByteArray("Bearer ") + token);

        // The password now lives in the credential store, not in the box.
        QVERIFY(!runTask(passwordLeftInBox(dir.path())).value.value_or(true));
        // passwordLeftInBox closed all boxes; the folder is set up again so the credential store
        // is read for this data folder.
        BoxStore::initialise(dir.path());
        QCOMPARE(runTask(storedPassword()).value.value_or(QString()), QString::fromLatin1(password));
#endif
    }

    void unusableDataFolderEndsTheStartWithAMessage()
    {
#ifndef QUILLET_CLIENT_BINARY
        QSKIP("the desktop client is not part of this build");
#else
        TempDataDir dir;
        // An empty file named taken makes taken/data impossible to create as a folder.
        QFile blocker(dir.filePath(QStringLiteral("taken")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QProcess client;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // A file where the data folder should be: the boxes cannot be opened.
        env.insert(QStringLiteral("QUILLET_DATA_DIR"), dir.filePath(QStringLiteral("taken/data")));
        env.insert(QStringLiteral("QUILLET_BASE_URL"), QStringLiteral("http://127.0.0.1:9"));
        client.setProcessEnvironment(env);
        client.start(QStringLiteral(QUILLET_CLIENT_BINARY), {});
        QVERIFY(client.waitForFinished(30000));
        const QString console = QString::fromUtf8(client.readAllStandardError());
        // Exit code 1 with the message, not a hang or a crash.
        QCOMPARE(client.exitCode(), 1);
        QVERIFY2(console.contains(QStringLiteral("Could not open the stored data in ")), qPrintable(console));
#endif
    }

    // A termination request ends the run as closing the window does: a normal exit that takes
    // the demo's temporary folders with it.
    void terminationRequestEndsTheRunCleanly()
    {
#if !defined(QUILLET_CLIENT_BINARY) || !defined(Q_OS_UNIX)
        QSKIP("the desktop client is not part of this build");
#else
        QProcess client;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.remove(QStringLiteral("QUILLET_SETTINGS"));
        client.setProcessEnvironment(env);
        client.setProcessChannelMode(QProcess::MergedChannels);
        client.start(QStringLiteral(QUILLET_CLIENT_BINARY), {QStringLiteral("--demo")});
        QString console;
        // The client prints its demo data folder after this marker; the loop keeps reading until a
        // full line follows it, the deadline passes, or the client exits.
        const QString marker = QStringLiteral(", data in ");
        QDeadlineTimer deadline(60000);
        while (!console.contains(marker) || !console.section(marker, 1).contains(QLatin1Char('\n'))) {
            if (deadline.hasExpired() || client.state() == QProcess::NotRunning)
                break;
            client.waitForReadyRead(200);
            console += QString::fromUtf8(client.readAll());
        }
        // Without the demo backend line this build has no demo, so the test skips instead of
        // failing.
        if (!console.contains(QStringLiteral("Demo backend on ")))
            QSKIP("the demo backend is not part of this build");
        // Takes the rest of the first line after the marker: ", data in /tmp/q1\n" gives /tmp/q1.
        const QString dataDir = console.section(marker, 1).section(QLatin1Char('\n'), 0, 0).trimmed();
        QVERIFY2(QDir(dataDir).exists(), qPrintable(console));
        QTest::qWait(500); // the window up and running
        ::kill(pid_t(client.processId()), SIGTERM);
        QVERIFY(client.waitForFinished(30000));
        console += QString::fromUtf8(client.readAll());
        QVERIFY2(client.exitStatus() == QProcess::NormalExit && client.exitCode() == 0, qPrintable(console));
        QVERIFY2(!QDir(dataDir).exists(), qPrintable(dataDir));
#endif
    }
};

QUILLET_TEST(ClientStartTest)
#include "ClientStartTest.moc"

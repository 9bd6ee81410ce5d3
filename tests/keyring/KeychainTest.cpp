/*
 * Checks that credential stores keyed by a data directory's service name keep separate secrets:
 * two stores for two temporary directories write, read and remove the same key without seeing each
 * other's values. Every store call returns a QCoro task, which the local wait helper drives to
 * completion in a nested event loop so the test can compare results in order. Console output is
 * captured during the run and must stay empty. The test removes what it wrote so the opening
 * NotFound check holds on the next run.
 */
#include <QCoro/QCoroTask>
#include <QTest>
#include <exception>
#include <optional>

#include "TempDataDir.h"
#include "TestRegistry.h"
#include "common/Console.h"
#include "store/GuardedCredentialStore.h"
#include "store/KeychainCredentialStore.h"

namespace {

// Waits for a task in a nested event loop, rethrowing its failure.
template <typename T>
T wait(QCoro::Task<T> task)
{
    // Stays empty if the task throws; the rethrow below then keeps *result from being read.
    std::optional<T> result;
    std::exception_ptr error;
    auto wrapper = [&]() -> QCoro::Task<void> {
        try {
            result = co_await task;
        } catch (...) {
            error = std::current_exception();
        }
    };
    // Blocks until the wrapper coroutine ends, running an event loop so the store's asynchronous
    // work can progress.
    QCoro::waitFor(wrapper());
    if (error)
        std::rethrow_exception(error);
    return *result;
}

} // namespace

class KeychainTest : public QObject
{
    Q_OBJECT

    using Status = CredentialStore::Status;

private Q_SLOTS:
    void secretsRoundTripPerDataDirectory()
    {
        TempDataDir a;
        TempDataDir b;
        Console::Capture console;
        // Each store gets a service name built from its own directory path, which is what keeps
        // the two sets of secrets apart.
        GuardedCredentialStore first(std::make_shared<KeychainCredentialStore>(CredentialStore::serviceName(a.path())));
        GuardedCredentialStore second(std::make_shared<KeychainCredentialStore>(CredentialStore::serviceName(b.path())));

        QCOMPARE(wait(first.read(QStringLiteral("password"))).status, Status::NotFound);
        QCOMPARE(wait(first.write(QStringLiteral("password"), QStringLiteral("pw-first"))), Status::Ok);
        QCOMPARE(wait(second.write(QStringLiteral("password"), QStringLiteral("pw-second"))), Status::Ok);
        QCOMPARE(wait(first.write(QStringLiteral("TokenPersonalInformation"), QStringLiteral("tok"))), Status::Ok);

        const auto read = wait(first.read(QStringLiteral("password")));
        QCOMPARE(read.status, Status::Ok);
        QCOMPARE(read.secret, QStringLiteral("pw-first"));
        QCOMPARE(wait(second.read(QStringLiteral("password"))).secret, QStringLiteral("pw-second"));

        QCOMPARE(wait(first.remove(QStringLiteral("password"))), Status::Ok);
        QCOMPARE(wait(first.read(QStringLiteral("password"))).status, Status::NotFound);
        // A second remove of the same key must also report Ok rather than an error.
        QCOMPARE(wait(first.remove(QStringLiteral("password"))), Status::Ok); // removing nothing is fine
        QCOMPARE(wait(first.read(QStringLiteral("TokenPersonalInformation"))).secret, QStringLiteral("tok"));
        QCOMPARE(wait(second.read(QStringLiteral("password"))).secret, QStringLiteral("pw-second"));
        QVERIFY(first.isAvailable() && second.isAvailable());
        QVERIFY(console.lines().isEmpty());

        // Cleanup without checks: entries left behind would make the first NotFound check fail on
        // a later run.
        wait(first.remove(QStringLiteral("TokenPersonalInformation")));
        wait(second.remove(QStringLiteral("password")));
    }
};

QUILLET_TEST(KeychainTest)
#include "KeychainTest.moc"

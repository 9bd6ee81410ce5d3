/*
 * Checks that SessionStore, started without waiting for secrets, hands out its box values at once
 * and fills the password and bearer token only when the credential store answers.
 * GatedCredentialStore holds every read on a Completion gate that the test resolves, and answers
 * with what it held when asked, so a test can act between the start and the answer. init stores a
 * user with both secrets under an open gate, and startWithoutWaiting restarts the stores on the
 * same files with a closed gate. The tests then check that assignments and logouts made before the
 * answer survive it, and that a start with no user defers its reads until someone asks.
 */
#include <QTest>

#include "AwaitTask.h"
#include "TempDataDir.h"
#include "TestRegistry.h"
#include "store/AppPreferences.h"
#include "store/BoxStore.h"
#include "store/Completion.h"
#include "store/CredentialStore.h"
#include "store/SessionStore.h"

namespace {

// A credential store that answers reads only when the test opens the gate, with what it held
// when asked (a real store answers its jobs in the order they came).
class GatedCredentialStore : public CredentialStore
{
public:
    // Stored secrets by key. write and remove change it at once, so tests read it to see what the
    // session wrote back.
    QHash<QString, QString> entries;
    // Resolving it releases every read waiting on it. init resolves it, and startWithoutWaiting
    // replaces it with an unresolved one.
    Completion<> gate;
    // Counts every read call, including those still waiting at the gate. init does not reset it,
    // so a test also sees the reads of init's own start.
    int reads = 0;

    QCoro::Task<Result> read(QString key) override
    {
        ++reads;
        Result result;
        // The answer is fixed here, before the wait: a secret written or removed while the read
        // waits does not change what this read returns.
        if (entries.contains(key))
            result = {Status::Ok, entries.value(key)};
        // The read waits on the gate it found when called, so replacing gate afterwards does not
        // hold back or release a read already started.
        const Completion<> open = gate;
        co_await open;
        co_return result;
    }
    QCoro::Task<Status> write(QString key, QString secret) override
    {
        entries.insert(key, secret);
        co_return Status::Ok;
    }
    QCoro::Task<Status> remove(QString key) override
    {
        entries.remove(key);
        co_return Status::Ok;
    }
};

} // namespace

class DeferredSecretsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDataDir> m_dir;
    // Shared with CredentialStore::setCurrent, so the test keeps its own handle to open the gate
    // and inspect entries.
    std::shared_ptr<GatedCredentialStore> m_credentials;

    // A start that does not wait for the secrets: box values in, the reads still open.
    void startWithoutWaiting()
    {
        awaitTask(BoxStore::closeAll());
        BoxStore::reset();
        BoxStore::initialise(m_dir->path());
        AppPreferences::reset();
        SessionStore::reset();
        // An unresolved gate makes the restart's reads wait until the test resolves it.
        m_credentials->gate = Completion<>();
        awaitTask(AppPreferences::instance().initStore());
        // false starts without waiting for the secrets, so this await returns with the reads still
        // open.
        auto open = SessionStore::instance().initStore(false);
        awaitTask(open);
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<TempDataDir>();
        m_credentials = std::make_shared<GatedCredentialStore>();
        // Open from the start so init's own initStore gets its secrets and completes.
        m_credentials->gate.resolve();
        CredentialStore::setCurrent(m_credentials);
        BoxStore::initialise(m_dir->path());
        awaitTask(AppPreferences::instance().initStore());
        awaitTask(SessionStore::instance().initStore());
        auto &p = SessionStore::instance();
        p.userName = QStringLiteral("amy");
        p.password = QStringLiteral("Stored#1");
        p.bearerToken = QStringLiteral("stored-token");
        // Flushing puts the user and secrets on disk before any restart reads the box.
        awaitTask(p.dataBox->flush());
    }
    void cleanup()
    {
        awaitTask(BoxStore::closeAll());
        BoxStore::reset();
        AppPreferences::reset();
        SessionStore::reset();
        CredentialStore::setCurrent(nullptr);
    }

    void boxValuesComeFirstAndTheSecretsWhenTheStoreAnswers()
    {
        startWithoutWaiting();
        auto &p = SessionStore::instance();
        QCOMPARE(p.userName.get(), QStringLiteral("amy"));
        // The password stays empty until the credential store answers.
        QCOMPARE(p.password.get(), QString());
        auto loaded = p.secretsLoaded();
        // Gives queued work a turn, so the readiness check below is not passing only because
        // nothing has run yet.
        QCoreApplication::processEvents();
        QVERIFY(!loaded.isReady());

        // Releases the restart's two waiting reads. With init's two, the count then stands at
        // four.
        m_credentials->gate.resolve();
        awaitTask(loaded);
        QCOMPARE(p.password.get(), QStringLiteral("Stored#1"));
        QCOMPARE(p.bearerToken.get(), QStringLiteral("stored-token"));
        // Each secret was asked for once; loading wrote nothing back.
        QCOMPARE(m_credentials->reads, 2 + 2);
        QCOMPARE(m_credentials->entries.value(QStringLiteral("password")), QStringLiteral("Stored#1"));
    }

    void whatIsAssignedBeforeTheAnswerStays_data()
    {
        QTest::addColumn<bool>("clear");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("token");
        // New login: the typed password outlives the answer, while the token, never assigned,
        // still takes the stored value. The credential store then holds the typed password.
        QTest::newRow("new login") << false << "Typed#2" << "stored-token";
        // Logout: empty() clears both secrets before the answer, and the answer must not bring
        // them back. The stored password is gone too.
        QTest::newRow("logout") << true << "" << "";
    }
    void whatIsAssignedBeforeTheAnswerStays()
    {
        QFETCH(bool, clear);
        QFETCH(QString, password);
        QFETCH(QString, token);
        startWithoutWaiting();
        auto &p = SessionStore::instance();
        // Done while the restart's reads still wait at the closed gate.
        if (clear)
            awaitTask(p.empty());
        else
            p.password = QStringLiteral("Typed#2");

        m_credentials->gate.resolve();
        awaitTask(p.secretsLoaded());
        QCOMPARE(p.password.get(), password);
        QCOMPARE(p.bearerToken.get(), token);
        QCOMPARE(m_credentials->entries.value(QStringLiteral("password")), password);
    }

    // A start with no stored user asks the credential store nothing before its first frame; one
    // with a user asks at once. Whoever needs the secrets (or clears them) starts the reads.
    void withoutAUserTheReadsWaitForTheFirstFrame_data()
    {
        QTest::addColumn<bool>("user");
        QTest::addColumn<QString>("then");
        QTest::newRow("user") << true << "";
        QTest::newRow("no user, first frame") << false << "frame";
        QTest::newRow("no user, secrets wanted") << false << "wanted";
        QTest::newRow("no user, logout") << false << "logout";
    }
    void withoutAUserTheReadsWaitForTheFirstFrame()
    {
        QFETCH(bool, user);
        QFETCH(QString, then);
        if (!user) {
            // With the name emptied and flushed, the restart below finds no stored user.
            SessionStore::instance().userName = QString();
            awaitTask(SessionStore::instance().dataBox->flush());
        }
        awaitTask(BoxStore::closeAll());
        BoxStore::reset();
        BoxStore::initialise(m_dir->path());
        AppPreferences::reset();
        SessionStore::reset();
        // Counted from here, so only the restart's reads are seen.
        m_credentials->reads = 0;
        auto &p = SessionStore::instance();
        // Called before initStore, so the start below is the one that defers.
        p.deferSecretsWithoutUser();
        awaitTask(AppPreferences::instance().initStore());
        awaitTask(p.initStore(false));
        // Lets any reads the start queued run before they are counted.
        QCoreApplication::processEvents();
        // The gate is still open from init, so reads answer at once. With a user, both start at
        // once, and without a user none has started.
        QCOMPARE(m_credentials->reads, user ? 2 : 0);
        // The no-user rows start the reads in different ways: the first frame, a logout, or, for
        // "wanted", the secretsLoaded call itself.
        if (then == QLatin1String("frame"))
            p.startDeferredSecrets();
        else if (then == QLatin1String("logout"))
            awaitTask(p.empty());
        awaitTask(p.secretsLoaded());
        // Whichever way they were started, each secret was read exactly once.
        QCOMPARE(m_credentials->reads, 2);
        // After a logout the password stays empty even though the stored one was read.
        QCOMPARE(p.password.get(), then == QLatin1String("logout") ? QString() : QStringLiteral("Stored#1"));
        // Started once only, whoever asked first.
        p.startDeferredSecrets();
        QCoreApplication::processEvents();
        // The second start adds no reads.
        QCOMPARE(m_credentials->reads, 2);
    }
};

QUILLET_TEST(DeferredSecretsTest)
#include "DeferredSecretsTest.moc"

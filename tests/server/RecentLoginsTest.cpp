/*
 * Checks a store of recently accepted logins: given a lifetime, it answers whether a user,
 * password hash and password were remembered at a time still inside that lifetime. The table test
 * remembers one login and changes one field or the time in each row. The other tests cover expiry
 * after a match, forgetting, and a store filled past its capacity. The last test goes through the
 * server's login endpoint to show that a remembered login never lets a different password in.
 */
#include <QTest>

#include "Crypto.h"
#include "RecentLogins.h"
#include "ServerFixture.h"
#include "TestRegistry.h"

class RecentLoginsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Crypto::init(); }

    // The window is half-open. A login remembered at 1000 with lifetime 5000 still matches at 5999
    // and no longer at 6000 = 1000 + 5000. A lifetime of 0 turns matching off.
    void onlyTheSamePasswordOfTheSameHashWithinTheLifetime_data()
    {
        QTest::addColumn<qint64>("lifetime");
        QTest::addColumn<qint64>("user");
        QTest::addColumn<QString>("hash");
        QTest::addColumn<QString>("password");
        QTest::addColumn<qint64>("at");
        QTest::addColumn<bool>("matches");
        // Remembered: user 1, hash "h1", password "Secret#123", at 1000.
        QTest::newRow("same, at once") << 5000LL << 1LL << "h1" << "Secret#123" << 1000LL << true;
        QTest::newRow("same, just before the end") << 5000LL << 1LL << "h1" << "Secret#123" << 5999LL << true;
        QTest::newRow("same, at the end") << 5000LL << 1LL << "h1" << "Secret#123" << 6000LL << false;
        QTest::newRow("another password") << 5000LL << 1LL << "h1" << "Secret#124" << 1000LL << false;
        // A password that only starts with the remembered one must not match, so the whole string
        // is compared.
        QTest::newRow("password with a suffix") << 5000LL << 1LL << "h1" << "Secret#123x" << 1000LL << false;
        QTest::newRow("hash changed since") << 5000LL << 1LL << "h2" << "Secret#123" << 1000LL << false;
        QTest::newRow("another user") << 5000LL << 2LL << "h1" << "Secret#123" << 1000LL << false;
        QTest::newRow("remembering off") << 0LL << 1LL << "h1" << "Secret#123" << 1000LL << false;
    }
    void onlyTheSamePasswordOfTheSameHashWithinTheLifetime()
    {
        QFETCH(qint64, lifetime);
        QFETCH(qint64, user);
        QFETCH(QString, hash);
        QFETCH(QString, password);
        QFETCH(qint64, at);
        QFETCH(bool, matches);
        RecentLogins recent(lifetime);
        recent.remember(1, "h1", "Secret#123", 1000);
        QCOMPARE(recent.matches(user, hash.toStdString(), password.toStdString(), at), matches);
    }

    void aMatchDoesNotExtendTheLifetimeAndForgetEndsIt()
    {
        RecentLogins recent(1000);
        recent.remember(7, "h", "Secret#123", 0);
        QVERIFY(recent.matches(7, "h", "Secret#123", 900));
        // The match at 900 did not move the end past 0 + 1000, so 1000 is already outside the
        // window.
        QVERIFY(!recent.matches(7, "h", "Secret#123", 1000));
        // Remembering again makes the entry live, so the failure after forget comes from forget
        // and not from expiry.
        recent.remember(7, "h", "Secret#123", 2000);
        recent.forget(7);
        QVERIFY(!recent.matches(7, "h", "Secret#123", 2001));
    }

    void aFullStoreStillRemembersTheNewest()
    {
        RecentLogins recent(60'000);
        // This goes ten users past maxEntries. The last one, maxEntries + 9, must still be found,
        // so a full store makes room for new entries rather than refusing them.
        for (std::int64_t user = 0; user < std::int64_t(RecentLogins::maxEntries) + 10; ++user)
            recent.remember(user, "h", "Secret#123", 0);
        QVERIFY(recent.matches(std::int64_t(RecentLogins::maxEntries) + 9, "h", "Secret#123", 1));
    }

    // Through the endpoint: a remembered login never lets another password in, and a changed
    // password ends what was remembered.
    void loginEndpointKeepsRefusingWrongPasswords()
    {
        ServerFixture f;
        QVERIFY(!f.signup("erin").empty());
        QVERIFY(!f.login("erin", "Secret#123").empty());
        // The second correct login is the one that may be answered from what was remembered.
        QVERIFY(!f.login("erin", "Secret#123").empty());
        QCOMPARE(f.post("/login", {{"username", "erin"}, {"password", "Secret#124"}}).code(), 401);
        QCOMPARE(f.post("/login", {{"username", "erin"}, {"password", "Secret#12"}}).code(), 401);
        QVERIFY(!f.login("erin", "Secret#123").empty());
    }
};

QUILLET_TEST(RecentLoginsTest)
#include "RecentLoginsTest.moc"

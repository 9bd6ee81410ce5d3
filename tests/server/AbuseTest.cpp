// What an attacker tries against the demo backend over loopback: guessing one-time codes and
// passwords, oversized and overdeep input, and connections that hold workers.
#include <QTcpSocket>
#include <QTest>

#include <atomic>
#include <fstream>
#include <thread>

#include <httplib.h>

#include "ServerFixture.h"
#include "TestRegistry.h"

namespace {

std::string persian(int chars)
{
    std::string out;
    for (int i = 0; i < chars; ++i)
        out += "\u0633"; // two bytes in UTF-8
    return out;
}

std::int64_t elapsedMs(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since).count();
}

// An approved application of the seeded publisher, ready for ad units.
std::string approvedApp(ServerFixture &f, const std::string &token)
{
    const Json apps = f.post("/get_user_apps", {{"count", "30"}, {"page", "1"}}, token).msg()["data"];
    for (const Json &app : apps) {
        if (app["name"] == "Word Garden")
            return std::to_string(app["id"].get<std::int64_t>());
    }
    return {};
}

} // namespace

class AbuseTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The attack that took accounts over: ask for a new code before every guess. Wrong guesses
    // count against the account, so at 6,000 guesses a second the attacker is shut out after
    // five, and within a day gets a dozen guesses at 90,000 codes.
    void codesCannotBeBruteForced_data()
    {
        QTest::addColumn<QString>("purpose");
        QTest::newRow("password reset") << "reset";
        QTest::newRow("account verification") << "verify";
    }
    void codesCannotBeBruteForced()
    {
        QFETCH(QString, purpose);
        const bool reset = purpose == QLatin1String("reset");
        ServerFixture f;
        std::string token = f.signup("victim");
        QVERIFY(!token.empty());
        auto ask = [&] {
            return reset ? f.post("/send_reset_password_otp", {{"username", "victim"}})
                         : f.post("/send_verification_code", nullptr, token);
        };
        auto guess = [&](int code) {
            return reset ? f.post("/reset_password", {{"username", "victim"}, {"password", "Taken#123"}, {"otp", code}})
                         : f.post("/verify_otp", {{"otp", std::to_string(code)}}, token);
        };
        // Never the right code: what counts is how many guesses the server checks at all.
        auto wrong = [&](int i) {
            const int candidate = 10000 + i % 90000;
            const auto current = f.server->lastCode("victim");
            return current && *current == candidate ? 10000 + (i + 1) % 90000 : candidate;
        };
        struct Tally
        {
            int checked = 0, refused = 0, other = 0;
        };
        auto attack = [&](int rounds, std::chrono::microseconds step, int firstGuess) {
            Tally t;
            for (int i = 0; i < rounds; ++i) {
                if (ask().code() != 200)
                    ++t.other;
                // A guess the server compared with the code is answered "wrong code...".
                const Answer a = guess(wrong(firstGuess + i));
                if (a.text().rfind("wrong code", 0) == 0)
                    ++t.checked;
                else if (a.code() == 429)
                    ++t.refused;
                else
                    ++t.other;
                f.advance(step);
            }
            return t;
        };

        // 100,000 guesses' worth of time at the rate seen (6,000 a second): 16.7 s.
        const Tally burst = attack(2000, std::chrono::microseconds(8350), 0);
        QCOMPARE(burst.other, 0);
        QVERIFY2(burst.checked <= 5, qPrintable(QStringLiteral("%1 guesses checked").arg(burst.checked)));
        qInfo("guesses checked in 100,000 guesses' worth of time: %d of 2,000 sent", burst.checked);
        // Shut out: even the right code is refused now.
        const int right = *f.server->lastCode("victim");
        QCOMPARE(guess(right).code(), 429);
        // A new code goes out at most once a minute: one console line per code, not per request.
        const auto log = f.log();
        const auto lines = std::count_if(log.begin(), log.end(), [](const std::string &l) { return l.rfind("code for victim:", 0) == 0; });
        QVERIFY2(lines <= 1, qPrintable(QStringLiteral("%1 code lines").arg(lines)));

        // A day of one guess a minute: the shut-outs double, a dozen guesses in all.
        const Tally day = attack(1440, std::chrono::minutes(1), 2000);
        QVERIFY2(burst.checked + day.checked <= 12, qPrintable(QStringLiteral("%1 guesses in a day").arg(burst.checked + day.checked)));

        // Once the shut-out has passed, the owner's right code works.
        f.advance(std::chrono::hours(25));
        token = f.login("victim", "Secret#123");
        QCOMPARE(ask().code(), 200);
        QCOMPARE(guess(*f.server->lastCode("victim")).code(), 200);
        if (reset)
            QVERIFY(!f.login("victim", "Taken#123").empty());
        else
            QCOMPARE(f.post("/get_user", nullptr, token).msg()["verified"].get<bool>(), true);
    }

    // Failed logins shut the account, and the address, out for growing times; a shut-out
    // login is refused at once, the right password included.
    void failedLoginsAreThrottled_data()
    {
        QTest::addColumn<bool>("manyAccounts");
        QTest::addColumn<int>("freeFailures");
        QTest::newRow("one account") << false << 5;
        QTest::newRow("many accounts from one address") << true << 20;
    }
    void failedLoginsAreThrottled()
    {
        QFETCH(bool, manyAccounts);
        QFETCH(int, freeFailures);
        ServerFixture f;
        QVERIFY(!f.signup("target").empty());
        auto attempt = [&](int i, const std::string &password) {
            const std::string user = manyAccounts ? "nobody" + std::to_string(i) : "target";
            return f.post("/login", {{"username", user}, {"password", password}});
        };
        for (int i = 0; i <= freeFailures; ++i)
            QCOMPARE(attempt(i, "Wrong#123").code(), 401);
        const auto started = std::chrono::steady_clock::now();
        const Answer refused = f.post("/login", {{"username", "target"}, {"password", "Secret#123"}});
        QCOMPARE(refused.code(), 429);
        QVERIFY2(refused.text().find("try again in 1 second") != std::string::npos, refused.text().c_str());
        QVERIFY(elapsedMs(started) < 1000);
        f.advance(std::chrono::seconds(1));
        // Each further failure doubles the wait.
        QCOMPARE(attempt(freeFailures + 1, "Wrong#123").code(), 401);
        f.advance(std::chrono::seconds(1));
        QCOMPARE(attempt(freeFailures + 2, "Secret#123").code(), 429);
        f.advance(std::chrono::seconds(1));
        QVERIFY(!f.login("target", "Secret#123").empty());
    }

    void sessionsAreCappedPerUser()
    {
        ServerFixture f;
        const std::string first = f.signup("busy");
        for (int i = 0; i < 60; ++i)
            QVERIFY(!f.login("busy", "Secret#123").empty());
        const std::string last = f.login("busy", "Secret#123");
        QCOMPARE(f.post("/get_user", nullptr, first).code(), 401);
        QCOMPARE(f.post("/get_user", nullptr, last).code(), 200);
    }

    // Sixty-four logins at once hash in a few slots instead of all at once (19 MiB each).
    void concurrentLoginsHashInFewSlots()
    {
        ServerFixture f(false, 10, [](DemoServerOptions &o) {
            o.cheapPasswordHashing = false;
            o.loginMemorySeconds = 0;
        });
        QVERIFY(!f.signup("crowd").empty());
        const long before = residentKiB();
        std::atomic<long> peak{before};
        std::atomic<bool> done{false};
        std::thread sampler([&] {
            while (!done) {
                peak = std::max(peak.load(), residentKiB());
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        std::atomic<int> ok{0};
        std::vector<std::thread> clients;
        for (int i = 0; i < 64; ++i) {
            clients.emplace_back([&] {
                httplib::Client client("127.0.0.1", f.server->port());
                client.set_read_timeout(60);
                auto res = client.Post("/login", Json{{"username", "crowd"}, {"password", "Secret#123"}}.dump(), "application/json");
                if (res && Json::parse(res->body, nullptr, false).value("code", 0) == 200)
                    ++ok;
            });
        }
        for (auto &t : clients)
            t.join();
        done = true;
        sampler.join();
        QCOMPARE(ok.load(), 64);
        qInfo("resident memory during 64 concurrent logins: %ld KiB before, %ld KiB at the peak", before, peak.load());
        if (before > 0)
            QVERIFY2(peak - before < 256 * 1024, qPrintable(QStringLiteral("grew by %1 KiB").arg(peak - before)));
    }

    // A body nested deeper than the limit is refused before it is built; before, copying a
    // deep "secret" recursed until the stack ran out.
    void deepBodiesAreRefused_data()
    {
        QTest::addColumn<int>("levels");
        QTest::addColumn<int>("http");
        QTest::newRow("64 levels in all") << 64 << 200;
        QTest::newRow("65 levels") << 65 << 400;
        QTest::newRow("100,000 levels") << 100'000 << 400;
    }
    void deepBodiesAreRefused()
    {
        QFETCH(int, levels);
        QFETCH(int, http);
        ServerFixture f;
        const std::string admin = f.adminToken();
        // The body is level 1 and "secret" level 2.
        std::string secret;
        for (int i = 2; i < levels; ++i)
            secret += "{\"a\":";
        secret += "{}";
        secret += std::string(std::size_t(std::max(0, levels - 2)), '}');
        const Answer a = f.postRaw("/add_panel", R"({"name":"P","admob_id":"accounts/pub-1","secret":)" + secret + "}", admin);
        QCOMPARE(a.http, http == 200 ? 201 : http);
        QCOMPARE(a.code(), http == 200 ? 200 : 400);
        QCOMPARE(f.post("/get_panels", nullptr, admin).code(), 200);
    }

    // An application's ad units are capped in number and name length, so one publisher cannot
    // make the list pages too large for the administrator to load.
    void adUnitsAndListPagesAreBounded()
    {
        ServerFixture f(true);
        const std::string pub = f.login("demo", f.server->publisher().password);
        const std::string app = approvedApp(f, pub);
        QVERIFY(!app.empty());
        auto create = [&](const std::string &name) {
            return f.post("/create_adunit", {{"app_id", app}, {"type", "banner"}, {"name", name}}, pub).code();
        };
        QCOMPARE(create(persian(1001)), 400);
        const auto existing = f.post("/get_user_apps", {{"count", "30"}, {"page", "1"}}, pub).msg()["data"];
        std::size_t units = 0;
        for (const Json &a : existing)
            if (std::to_string(a["id"].get<std::int64_t>()) == app)
                units = a["adunits"].size();
        // Four-byte characters: the longest name in bytes.
        std::string longest;
        for (int i = 0; i < 1000; ++i)
            longest += "\U0001F600";
        for (std::size_t i = units; i < 100; ++i)
            QCOMPARE(create(longest), 200);
        QCOMPARE(create("one too many"), 409);

        const std::string admin = f.adminToken();
        for (const auto &[path, token] : {std::pair{"/get_user_apps", pub}, std::pair{"/get_all_apps", admin}}) {
            auto res = f.client->Post(path, {{"Authorization", "Bearer " + token}}, R"({"count":"100","page":"1"})", "application/json");
            QVERIFY(res && res->status == 200);
            QVERIFY2(res->body.size() < 1024 * 1024, qPrintable(QStringLiteral("%1: %2 bytes").arg(path).arg(res->body.size())));
        }
    }

    // A hundred connections that send a byte now and then hold no worker a legitimate request
    // needs: it is answered within a second.
    void slowClientsDoNotStarveOthers()
    {
        ServerFixture f;
        const std::string token = f.signup("patient");
        std::vector<std::unique_ptr<QTcpSocket>> slow;
        for (int i = 0; i < 100; ++i) {
            auto s = std::make_unique<QTcpSocket>();
            s->connectToHost(QStringLiteral("127.0.0.1"), quint16(f.server->port()));
            QVERIFY(s->waitForConnected(5000));
            s->write("POST /get_version HTTP/1.1\r\nHo");
            s->waitForBytesWritten(1000);
            slow.push_back(std::move(s));
        }
        auto drip = [&] {
            for (auto &s : slow) {
                s->write("s");
                s->waitForBytesWritten(100);
            }
        };
        std::atomic<std::int64_t> waitedMs{-1};
        std::atomic<int> code{0};
        std::thread legit([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            httplib::Client client("127.0.0.1", f.server->port());
            client.set_read_timeout(30);
            const auto started = std::chrono::steady_clock::now();
            auto res = client.Post("/get_version", {{"Authorization", "Bearer " + token}}, "", "application/json");
            waitedMs = elapsedMs(started);
            code = res ? Json::parse(res->body, nullptr, false).value("code", 0) : 0;
        });
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (waitedMs < 0 && std::chrono::steady_clock::now() < until) {
            drip();
            QTest::qWait(100);
        }
        legit.join();
        qInfo("a request beside 100 slow connections waited %lld ms", static_cast<long long>(waitedMs.load()));
        QCOMPARE(code.load(), 200);
        QVERIFY2(waitedMs < 1000, qPrintable(QStringLiteral("%1 ms").arg(waitedMs.load())));
    }

    // A request must arrive whole within its bound, however steadily its bytes trickle in.
    void aTricklingRequestIsCutOff()
    {
        ServerFixture f(false, 10, [](DemoServerOptions &o) { o.requestTimeoutMs = 1000; });
        QTcpSocket s;
        s.connectToHost(QStringLiteral("127.0.0.1"), quint16(f.server->port()));
        QVERIFY(s.waitForConnected(5000));
        const auto started = std::chrono::steady_clock::now();
        s.write("P");
        bool closed = false;
        while (!closed && elapsedMs(started) < 4000) {
            s.write("x");
            s.waitForBytesWritten(100);
            closed = s.waitForDisconnected(200) || s.state() != QAbstractSocket::ConnectedState;
        }
        QVERIFY(closed);
        QVERIFY2(elapsedMs(started) < 2500, qPrintable(QStringLiteral("%1 ms").arg(elapsedMs(started))));
    }

    // A reset by phone number reaches the account with that phone number, not one whose user
    // name is the number.
    void resetByPhoneFindsThePhoneNumber()
    {
        ServerFixture f;
        QCOMPARE(f.post("/signup", {{"username", "09121234567"}, {"email", "squatter@gmail.com"}, {"password", "Secret#123"}}).code(), 200);
        QCOMPARE(f.post("/signup", {{"username", "owner"}, {"phone", "09121234567"}, {"password", "Secret#123"}}).code(), 200);
        QCOMPARE(f.post("/send_reset_password_otp", {{"username", "09121234567"}}).code(), 200);
        QVERIFY(f.server->lastCode("owner").has_value());
        QVERIFY(!f.server->lastCode("09121234567").has_value());
        const int code = *f.server->lastCode("owner");
        QCOMPARE(f.post("/reset_password", {{"username", "09121234567"}, {"password", "Better#456"}, {"otp", code}}).code(), 200);
        QVERIFY(!f.login("owner", "Better#456").empty());
        QVERIFY(!f.login("09121234567", "Secret#123").empty());
    }

    void capitalsCountByUnicodeCategory_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("code");
        QTest::newRow("German capitals and small letters") << QStringLiteral("ÄÖÜäöü1!") << 200;
        QTest::newRow("Greek") << QStringLiteral("Σσ12345!") << 200;
        QTest::newRow("no capital") << QStringLiteral("äöüäöü1!") << 400;
        QTest::newRow("seven characters") << QStringLiteral("ÄÖÜäö1!") << 400;
    }
    void capitalsCountByUnicodeCategory()
    {
        QFETCH(QString, password);
        QFETCH(int, code);
        ServerFixture f;
        QCOMPARE(f.post("/signup", {{"username", "umlaut"}, {"email", "umlaut@gmail.com"}, {"password", password.toStdString()}}).code(), code);
    }
};

QUILLET_TEST(AbuseTest)
#include "AbuseTest.moc"

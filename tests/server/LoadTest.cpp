/*
 * Runs a load test against a seeded demo server. Twenty threads each own one keep-alive connection
 * and send a fixed eight-step cycle of requests; every fifth connection runs as the admin. A short
 * warm-up wave runs first, then the measured wave. The test requires every measured request to
 * succeed and the resident memory readings from residentKiB to grow by less than 48 MiB across
 * that wave.
 */
#include <QTest>

#include <fstream>
#include <thread>

#include <httplib.h>

#include "ServerFixture.h"
#include "TestRegistry.h"

class LoadTest : public QObject
{
    Q_OBJECT

private:
    // Tally for one connection: requests sent, requests that failed, and a description of the
    // first failure only.
    struct Outcome
    {
        int done = 0;
        int failed = 0;
        std::string firstFailure;
    };

    // One connection's share of mixed requests, as the client sends them (re-login first, often).
    static Outcome run(int port, const std::string &user, const std::string &password, bool admin, int requests,
                       const std::string &appId)
    {
        // Every eighth request, starting with the first, logs in again and replaces the token. A
        // failed login keeps the previous token, which is empty before the first success.
        httplib::Client client("127.0.0.1", port);
        client.set_keep_alive(true);
        client.set_connection_timeout(5);
        // Both timeouts are in seconds; a 30-second read allows for slow answers under load.
        client.set_read_timeout(30);
        Outcome out;
        std::string token;
        for (int i = 0; i < requests; ++i) {
            std::string path;
            Json body;
            if (i % 8 == 0) {
                path = "/login";
                body = {{"username", user}, {"password", password}};
            } else {
                // Steps 1 to 7 of the cycle map to endpoints. Step 7 depends on the role: the
                // admin reads panels and the publisher writes its profile.
                switch (i % 8) {
                case 1: path = "/get_user"; break;
                case 2: path = "/get_user_apps"; body = {{"count", "30"}, {"page", "1"}}; break;
                case 3: path = "/get_app_statistics"; body = {{"app_id", appId}}; break;
                // get_total_earning gets the app id as a number, so the string is parsed back with
                // stoll.
                case 4: path = "/get_total_earning"; body = {{"app_id", std::stoll(appId)}}; break;
                case 5: path = "/get_version"; break;
                case 6:
                    path = admin ? "/get_all_apps" : "/get_user_apps";
                    body = {{"count", "30"}, {"page", "1"}};
                    break;
                default:
                    path = admin ? "/get_panels" : "/complete_profile";
                    if (!admin)
                        body = {{"full_name", "Load " + std::to_string(i)}, {"secondary_phone", ""}, {"telegram_id", ""}};
                }
            }
            httplib::Headers headers;
            // Login is the only request sent without a bearer header.
            if (path != "/login")
                headers.emplace("Authorization", "Bearer " + token);
            // A null body is sent as an empty string, not as the text null.
            auto res = client.Post(path.c_str(), headers, body.is_null() ? std::string() : body.dump(), "application/json");
            ++out.done;
            // Parses without exceptions. A body that is not JSON becomes a discarded value and
            // fails the object check below.
            const Json reply = res ? Json::parse(res->body, nullptr, false) : Json();
            // Success needs HTTP 200 or 201 and code 200 in the reply.
            const bool ok = res && (res->status == 200 || res->status == 201) && reply.is_object() && reply["code"] == 200;
            if (!ok) {
                if (++out.failed == 1)
                    out.firstFailure = path + " " + (res ? std::to_string(res->status) + " " + res->body : "no response: " + httplib::to_string(res.error()));
                continue;
            }
            if (path == "/login")
                token = reply["msg"]["token"].get<std::string>();
        }
        return out;
    }

private Q_SLOTS:
    void mixedRequestsOverTwentyConnections()
    {
        ServerFixture f(true);
        const std::string demoPassword = f.server->publisher().password;
        const std::string adminUser = f.server->admin().user, adminPassword = f.server->admin().password;
        const std::string demo = f.login("demo", demoPassword);
        const Json apps = f.post("/get_user_apps", {{"count", "30"}, {"page", "1"}}, demo).msg()["data"];
        const auto garden = std::find_if(apps.begin(), apps.end(), [](const Json &a) { return a["name"] == "Word Garden"; });
        // appId is the seeded Word Garden application, shared by every connection.
        const std::string appId = std::to_string((*garden)["id"].get<std::int64_t>());

        constexpr int connections = 20;
        constexpr int perConnection = 110; // 2,200 requests in all
        auto wave = [&](int requests) {
            std::vector<Outcome> outcomes(connections);
            std::vector<std::thread> threads;
            for (int c = 0; c < connections; ++c) {
                threads.emplace_back([&, c] {
                    // Connections 0, 5, 10 and 15 log in as admin, four of the twenty.
                    const bool admin = c % 5 == 0;
                    outcomes[size_t(c)] = run(f.server->port(), admin ? adminUser : "demo", admin ? adminPassword : demoPassword,
                                              admin, requests, appId);
                });
            }
            for (auto &t : threads)
                t.join();
            return outcomes;
        };

        // The warm-up result is discarded; only the second wave is counted and measured.
        wave(16); // warm-up: worker threads, allocator arenas, page cache
        const long before = residentKiB();
        const auto outcomes = wave(perConnection);
        const long after = residentKiB();

        int done = 0, failed = 0;
        for (const auto &o : outcomes) {
            done += o.done;
            failed += o.failed;
            if (o.failed)
                qWarning("first failure: %s", o.firstFailure.c_str());
        }
        QCOMPARE(done, connections * perConnection);
        QCOMPARE(failed, 0);
        qInfo("resident memory before %ld KiB, after %ld KiB", before, after);
        // The growth check runs only when the first reading is positive.
        if (before > 0)
            QVERIFY2(after - before < 48 * 1024, qPrintable(QStringLiteral("grew by %1 KiB").arg(after - before)));
    }
};

QUILLET_TEST(LoadTest)
#include "LoadTest.moc"

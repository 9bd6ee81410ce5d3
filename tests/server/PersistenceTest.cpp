/*
 * Checks that the demo server's data survives restarts and that seeding behaves correctly across
 * them. Tests create accounts and records, restart the fixture or stop and start it, and read
 * everything back. Options set on the fixture between stop and start change how the next start
 * seeds and which admin it sets. Other tests read the database file and its write-ahead log
 * directly to check that secrets are hashed. The last test starts and stops DemoServer objects by
 * hand to check repeated cycles and a busy port.
 */
#include <QTest>

#include <QDate>
#include <set>

#include "DemoSeeder.h"
#include "ReportGenerator.h"
#include "ServerFixture.h"
#include "TestRegistry.h"

class PersistenceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everythingSurvivesARestart()
    {
        ServerFixture f(true);
        // admin() holds the credentials from this start. A generated password is known only on the
        // run that created the admin.
        const DemoCredentials admin = f.server->admin();
        QCOMPARE(q(admin.user), QStringLiteral("admin"));
        QVERIFY(!admin.password.empty());
        const auto log = f.log();
        // The generated admin password is printed once, standing in for a mail to the operator.
        QVERIFY(std::any_of(log.begin(), log.end(), [&](const std::string &l) { return l.find(admin.password) != std::string::npos; }));

        const std::string token = f.signup("rita");
        QCOMPARE(f.post("/add_app", {{"name", "Rita App"}, {"description", "r"}, {"url", "https://apps.test/r"}, {"platform", "ANDROID"}}, token).code(), 200);
        QCOMPARE(f.post("/complete_profile", {{"full_name", "Rita R"}, {"secondary_phone", ""}, {"telegram_id", ""}}, token).code(), 200);
        // Kept to check whether seeding again changed the demo password.
        const std::string oldDemoPassword = f.server->publisher().password;

        f.restart();
        // Sessions, accounts and records are all on disk.
        QCOMPARE(q(f.post("/get_user", nullptr, token).msg()["full_name"]), q(Json("Rita R")));
        QCOMPARE(q(f.post("/get_user_apps", {{"count", "30"}, {"page", "1"}}, token).msg()["data"][0]["name"]), q(Json("Rita App")));
        // rita's password is the signup helper's default, Secret#123.
        QVERIFY(!f.login("rita", "Secret#123").empty());
        QVERIFY(!f.login("admin", admin.password).empty());
        // An existing admin is not re-created, so its password is not known to this run.
        QCOMPARE(q(f.server->admin().user), QStringLiteral("admin"));
        QVERIFY(f.server->admin().password.empty());

        // Seeding again gives new credentials but no duplicate data; links follow the new address.
        const std::string demo = f.login("demo", f.server->publisher().password);
        QVERIFY(!demo.empty());
        // The old password is checked only when a new one was issued; if they are the same,
        // logging in with it must still succeed.
        if (f.server->publisher().password != oldDemoPassword)
            QVERIFY(f.login("demo", oldDemoPassword).empty());
        const Json apps = f.post("/get_user_apps", {{"count", "30"}, {"page", "1"}}, demo).msg();
        QCOMPARE(apps["total"].get<int>(), 8);
        QCOMPARE(q(apps["data"][1]["url"]), q(Json(f.server->baseUrl() + "/store/weather-pal")));
        // Both url and txt_url carry this server's current base address.
        QCOMPARE(q(apps["data"][4]["txt_url"]), q(Json(f.server->baseUrl() + "/store/star-sorter")));
        // A fresh login shows the first application on the dashboard: it has figures to show.
        const std::string firstId = std::to_string(apps["data"][0]["id"].get<std::int64_t>());
        const Json stats = f.post("/get_app_statistics", {{"app_id", firstId}}, demo).msg();
        QVERIFY(stats.is_object() && !stats["report"].empty());

        // --admin resets the password of an existing admin.
        f.server->stop();
        // The options are set between stop and start so that the next start uses them.
        f.options.adminUser = "admin";
        f.options.adminPassword = "Fresh#Pass1";
        f.start();
        QVERIFY(f.login("admin", admin.password).empty());
        const std::string fresh = f.login("admin", "Fresh#Pass1");
        QCOMPARE(f.post("/get_panels", nullptr, fresh).code(), 200);
    }

    // Rows give the expected counts for the small and the big seed. The span in days comes from
    // ReportGenerator for the small seed and from DemoSeeder for the big one.
    void seededSizesHoldAcrossARestart_data()
    {
        QTest::addColumn<bool>("big");
        QTest::addColumn<int>("applications");
        QTest::addColumn<int>("adUnits");
        QTest::addColumn<int>("days");
        QTest::newRow("demo publisher") << false << 8 << 6 << ReportGenerator::days;
        QTest::newRow("big publisher") << true << DemoSeeder::bigApplications << DemoSeeder::bigAdUnits
                                       << DemoSeeder::bigStatisticsDays;
    }

    void seededSizesHoldAcrossARestart()
    {
        QFETCH(bool, big);
        QFETCH(int, applications);
        QFETCH(int, adUnits);
        QFETCH(int, days);
        // The callback sets seedBig on the options the fixture starts the server with.
        ServerFixture f(true, 0, [big](DemoServerOptions &o) { o.seedBig = big; });
        // Runs the same checks on the first start and again after a restart.
        for (int start = 0; start < 2; ++start) {
            if (start == 1)
                f.restart();
            const std::string token = f.login("demo", f.server->publisher().password);
            QVERIFY(!token.empty());
            int total = -1;
            int units = 0;
            std::string firstId;
            // Reads pages of 50 until all are covered; total starts at -1 so the first page is
            // always fetched. With 120 apps, pages 1 to 3 are read, and the loop stops at page 4
            // because 150 is not below 120.
            for (int page = 1; total < 0 || (page - 1) * 50 < total; ++page) {
                const Json msg = f.post("/get_user_apps", {{"count", "50"}, {"page", std::to_string(page)}}, token).msg();
                total = msg["total"].get<int>();
                for (const Json &app : msg["data"]) {
                    // Ad units are counted from each application's list. The first application
                    // seen is the one whose report is checked.
                    units += int(app["adunits"].size());
                    if (firstId.empty())
                        firstId = std::to_string(app["id"].get<std::int64_t>());
                }
            }
            QCOMPARE(total, applications);
            QCOMPARE(units, adUnits);
            // The dashboard's application reports every day of the span, ending today.
            const Json report = f.post("/get_app_statistics", {{"app_id", firstId}}, token).msg()["report"];
            // A set counts distinct dates, however many rows share one.
            std::set<std::string> dates;
            for (const Json &row : report)
                dates.insert(row["DATE"].get<std::string>());
            QCOMPARE(int(dates.size()), days);
            const QDate last = QDate::fromString(q(*dates.rbegin()), QStringLiteral("yyyyMMdd"));
            // Dates are yyyyMMdd text, so the set's order is date order. With days = 30, the first
            // date must be 29 days before the last.
            QCOMPARE(QDate::fromString(q(*dates.begin()), QStringLiteral("yyyyMMdd")), last.addDays(1 - days));
            // The span must end on the local current date.
            QCOMPARE(last, QDate::currentDate());
        }
    }

    // A user named demo made before seeding keeps its own password and gets no seeded apps.
    // publisher().user is empty because the seed made no publisher.
    void seedingNeverTakesOverAnotherAccount()
    {
        ServerFixture f;
        QVERIFY(!f.signup("demo", "Mine#Pass1").empty());
        f.server->stop();
        f.options.seed = true;
        f.start();
        QVERIFY(f.server->publisher().user.empty());
        const std::string token = f.login("demo", "Mine#Pass1");
        QVERIFY(!token.empty());
        QCOMPARE(f.post("/get_user_apps", {{"count", "30"}, {"page", "1"}}, token).msg()["total"].get<int>(), 0);
    }

    void secretsAreNotStoredInTheClear()
    {
        ServerFixture f;
        const std::string token = f.signup("sam_s", "Planted#Pw9");
        QVERIFY(!token.empty());
        f.server->stop();
        // The database file sits in the fixture's data directory under this name.
        QFile db(f.dir.filePath(QStringLiteral("quillet-demo.sqlite")));
        QVERIFY(db.open(QIODevice::ReadOnly));
        QByteArray bytes = db.readAll();
        QFile wal(f.dir.filePath(QStringLiteral("quillet-demo.sqlite-wal")));
        // The write-ahead log is added when present, since recent writes may be there rather than
        // in the main file.
        if (wal.open(QIODevice::ReadOnly))
            bytes += wal.readAll();
        QVERIFY(!bytes.contains("Planted#Pw9"));
        QVERIFY(!bytes.contains(QByteArray::fromStdString(token)));
        // Password hashes are stored with the argon2id prefix. The log must show neither the token
        // nor any argon2 hash.
        QVERIFY(bytes.contains("$argon2id$"));
        for (const auto &line : f.log()) {
            QVERIFY(line.find(token) == std::string::npos);
            QVERIFY(line.find("$argon2") == std::string::npos);
        }
    }

    void startAndStopAreQuick()
    {
        // quillet --demo starts and stops the server from the UI thread.
        TempDataDir dir;
        DemoServerOptions options;
        options.dataDir = dir.path().toStdString();
        // Cheap hashing and a silent log keep the three start and stop cycles short.
        options.cheapPasswordHashing = true;
        options.log = [](const std::string &) {};
        for (int i = 0; i < 3; ++i) {
            DemoServer server;
            // start returns the port it listens on, which is positive on success.
            QVERIFY(server.start(options) > 0);
            QVERIFY(server.isRunning());
            server.stop();
            QVERIFY(!server.isRunning());
            // A second stop on a stopped server must return without error.
            server.stop();
        }
        // A port in use is a clear failure, not a hang.
        DemoServer first;
        // The second server reuses the first server's port but gets its own data folder, so only
        // the port clashes and start must throw runtime_error.
        options.port = first.start(options);
        DemoServer second;
        TempDataDir other;
        options.dataDir = other.path().toStdString();
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, second.start(options));
    }
};

QUILLET_TEST(PersistenceTest)
#include "PersistenceTest.moc"

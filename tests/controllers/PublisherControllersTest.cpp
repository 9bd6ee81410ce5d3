/*
 * Drives each publisher-side controller against the fixture's scripted fake backend and checks
 * what it stores in the session, which requests it sends, which callback it calls and which
 * banners it raises. Each test builds a ControllerFixture, signs in, queues replies per path, runs
 * the controller coroutine through finish, and expects an empty error string back. A reply queued
 * with onceOn is consumed by one request, in the order queued. A reply set with on answers every
 * later request to that path. Some tests also require leakedSecrets to come back empty, so no
 * secret reached the fixture's captured output.
 */
#include <QLineEdit>
#include <QTest>
#include <nlohmann/json.hpp>

#include "ControllerFixture.h"
#include "Fixtures.h"
#include "TestRegistry.h"
#include "common/Clock.h"
#include "controllers/publisher/AddWalletController.h"
#include "controllers/publisher/LoadAppStatisticsController.h"
#include "controllers/publisher/HourlyStatisticsRefresh.h"
#include "controllers/publisher/LoadApplicationsController.h"
#include "controllers/publisher/CreateAdUnitController.h"
#include "controllers/publisher/EditWalletController.h"
#include "controllers/publisher/AddApplicationController.h"
#include "controllers/publisher/LoadTotalEarningsController.h"

class PublisherControllersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Sixty-one records served as pages of 30, 30 and 1 must cost exactly three requests. They
    // must be stored as ids 1 to 61 in order, and the same list must be handed to the callback.
    void sixtyOneApplicationsTakeThreePages()
    {
        ControllerFixture f;
        f.signIn();
        f.backend.onceOn("/get_user_apps", FakeBackend::envelope(200, applicationPage(1, 30, 61)));
        f.backend.onceOn("/get_user_apps", FakeBackend::envelope(200, applicationPage(31, 30, 61)));
        f.backend.onceOn("/get_user_apps", FakeBackend::envelope(200, applicationPage(61, 1, 61)));
        Json received;
        QCOMPARE(finish(LoadApplicationsController(f.page).getApplicationList([&](const Json &l) { received = l; })),
                 QString());
        const auto pages = f.backend.requestsTo("/get_user_apps");
        QCOMPARE(pages.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(pages[i].json()["page"], std::to_string(i + 1));
        const Json &stored = f.session().applications.get();
        QCOMPARE(stored.size(), 61u);
        for (int i = 0; i < 61; ++i)
            QCOMPARE(stored[i]["id"].get<int>(), i + 1);
        QCOMPARE(received, stored);
        QCOMPARE(f.leakedSecrets(), QStringList());
    }

    // Each row makes the second page fail in a different way. The backend refuses inside the
    // envelope, data is not an array, total is a string rather than an integer, or a bare HTTP 502
    // arrives with no envelope.
    void listFailuresStoreNothing_data()
    {
        QTest::addColumn<FakeBackend::Reply>("second");
        QTest::newRow("refused second page") << FakeBackend::envelope(500, "busy");
        QTest::newRow("data not a list") << FakeBackend::envelope(200, Json{{"data", "x"}, {"total", 61}});
        QTest::newRow("total not an integer")
            << FakeBackend::envelope(200, Json{{"data", Json::array()}, {"total", "61"}});
        QTest::newRow("http failure") << FakeBackend::Reply{.status = 502, .body = "gateway"};
    }
    void listFailuresStoreNothing()
    {
        QFETCH(FakeBackend::Reply, second);
        ControllerFixture f;
        f.signIn();
        // One stale record is seeded so the test can show that a failed load keeps it. The 30
        // records of the good first page must not be stored.
        f.session().applications = Json::array({applicationRecord(99)});
        f.backend.onceOn("/get_user_apps", FakeBackend::envelope(200, applicationPage(1, 30, 61)));
        // Set with on rather than onceOn, so any further page request gets the same failing reply.
        f.backend.on("/get_user_apps", second);
        int failures = 0;
        bool succeeded = false;
        QCOMPARE(finish(LoadApplicationsController(f.page).getApplicationList([&](const Json &) { succeeded = true; },
                                                                            [&] { ++failures; })),
                 QString());
        // Waiting after finish gives a late success or a second failure callback time to show up
        // before the counts are checked.
        settle();
        QVERIFY(!succeeded);
        QCOMPARE(failures, 1);
        QCOMPARE(f.session().applications.get().size(), 1u);
        // One red banner, even though one page of the load had already succeeded.
        QCOMPARE(f.banners, (QList<SeenBanner>{{"Failed", "Couldn't get the ApplicationList", red}}));
    }

    // The first page gives 2 of a reported total of 50, and every later page is empty. The loop
    // must stop at the first empty page: two requests and two stored records, not a chase for the
    // other 48.
    void emptyPageEndsTheLoop()
    {
        ControllerFixture f;
        f.signIn();
        f.backend.onceOn("/get_user_apps", FakeBackend::envelope(200, applicationPage(1, 2, 50)));
        f.backend.on("/get_user_apps", FakeBackend::envelope(200, applicationPage(1, 0, 50)));
        QCOMPARE(finish(LoadApplicationsController(f.page).getApplicationList()), QString());
        QCOMPARE(f.backend.requestsTo("/get_user_apps").size(), 2);
        QCOMPARE(f.session().applications.get().size(), 2u);
    }

    // Both an empty array and an empty string must leave zero report rows, replacing the old row.
    // An object whose report array has two rows stores exactly those two.
    void statistics_data()
    {
        QTest::addColumn<Json>("msg");
        QTest::addColumn<size_t>("reportRows");
        QTest::newRow("empty list") << Json::array() << size_t(0);
        QTest::newRow("empty text") << Json("") << size_t(0);
        QTest::newRow("report") << Json{{"report", Json::array({Json{{"DATE", "20260101"}}, Json{{"DATE", "20260102"}}})},
                                        {"apps", Json::array()},
                                        {"adunits", Json::array()}}
                                << size_t(2);
    }
    void statistics()
    {
        QFETCH(Json, msg);
        QFETCH(size_t, reportRows);
        ControllerFixture f;
        f.signIn();
        // One stale row, so the zero-row cases prove the old data was replaced rather than left
        // alone.
        f.session().admobData = Json::array({Json{{"DATE", "old"}}});
        f.backend.on("/get_app_statistics", FakeBackend::envelope(200, msg));
        f.backend.on("/get_total_earning", FakeBackend::envelope(200, 4200));
        bool done = false;
        // The id 12 given here must end up in admobAppId, and the total from the second endpoint,
        // 4200, in totalAmount. appScreenShots must come out empty.
        QCOMPARE(finish(LoadAppStatisticsController(f.page, 12, "t.png", "Twelve", std::nullopt).admobData([&] { done = true; })),
                 QString());
        // The done callback may run after finish returns, so it is polled.
        QTRY_VERIFY(done);
        settle();
        QCOMPARE(f.session().admobData.get().size(), reportRows);
        QCOMPARE(f.session().admobAppId.get(), 12);
        QCOMPARE(f.session().appScreenShots.get(), QStringList());
        QCOMPARE(f.session().totalAmount.get(), 4200);
        // Loads change nothing on the backend: no success banner.
        QCOMPARE(f.banners, QList<SeenBanner>());
    }

    // A string where the total should be counts as a failure. Only the failure callback runs, the
    // earlier total of 7 stays, and one red banner appears.
    void totalEarningThatIsNotANumber()
    {
        ControllerFixture f;
        f.signIn();
        f.session().totalAmount = 7;
        f.backend.on("/get_total_earning", FakeBackend::envelope(200, "lots"));
        QString seen;
        QCOMPARE(finish(LoadTotalEarningsController(f.page, 3).getAmount([&] { seen += "success"; }, [&] { seen += "failure"; })),
                 QString());
        settle();
        QCOMPARE(seen, QStringLiteral("failure"));
        QCOMPARE(f.session().totalAmount.get(), 7);
        QCOMPARE(f.banners, (QList<SeenBanner>{{"Failed", "Couldn't get the payment data", red}}));
    }

    // At 13:59 the first call fetches statistics. At 14:05 the hour has changed, so a second call
    // fetches again. At 14:30 the hour is still 14, so no third request goes out, and hourTime is
    // left at 14.
    void hourlyRefresh()
    {
        ControllerFixture f;
        f.signIn();
        f.session().applications = Json::array({applicationRecord(4)});
        f.session().admobAppId = 4;
        f.backend.on("/get_app_statistics", FakeBackend::envelope(200, Json::array()));
        f.backend.on("/get_total_earning", FakeBackend::envelope(200, "1"));
        ManualClock clock(QDateTime(QDate(2026, 12, 15), QTime(13, 59)));
        // The manual clock replaces the one the refresh reads for the rest of this test, so
        // clock.set moves time for the controller.
        ScopedClock scoped(clock);
        const auto statisticsRequests = [&] { return f.backend.requestsTo("/get_app_statistics").size(); };

        HourlyStatisticsRefresh(f.page).overall();
        QTRY_COMPARE(statisticsRequests(), 1);
        clock.set(QDateTime(QDate(2026, 12, 15), QTime(14, 5)));
        HourlyStatisticsRefresh(f.page).overall();
        QTRY_COMPARE(statisticsRequests(), 2);
        clock.set(QDateTime(QDate(2026, 12, 15), QTime(14, 30)));
        HourlyStatisticsRefresh(f.page).overall();
        // This step checks that nothing happens, so it waits a fixed 300 ms instead of polling and
        // then expects the count still at 2.
        settle(300);
        QCOMPARE(statisticsRequests(), 2);
        QCOMPARE(f.session().hourTime.get(), 14);
    }

    // requests is the total number of requests the fake backend must see. A success costs more
    // than a refusal because a reload of the application list follows it. The plain http row is
    // turned down before anything is sent, so it expects 0 requests and a local failure banner
    // rather than the backend's refusal.
    void registerApplication_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<FakeBackend::Reply>("reply");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("firstTitle");
        QTest::addColumn<int>("requests");
        QTest::newRow("success") << "https://example.invalid/app" << FakeBackend::envelope(200, "queued") << "success"
                                 << "add App Successful" << 4;
        QTest::newRow("refused") << "https://example.invalid/app" << FakeBackend::envelope(400, "duplicate")
                                 << "failure" << "Not added" << 2;
        QTest::newRow("plain scheme") << "http://example.invalid/app" << FakeBackend::Reply{} << "failure"
                                      << "add Application Failed" << 0;
    }
    void registerApplication()
    {
        QFETCH(QString, url);
        QFETCH(FakeBackend::Reply, reply);
        QFETCH(QString, outcome);
        QFETCH(QString, firstTitle);
        QFETCH(int, requests);
        ControllerFixture f;
        f.signIn();
        f.backend.on("/add_app", reply);
        f.backend.on("/get_user_apps", FakeBackend::envelope(200, applicationPage(1, 1, 1)));
        AddApplicationController c(f.page);
        c.name = QStringLiteral("My App");
        c.url = url;
        // An empty description is allowed: the success row must still go through with it.
        c.description = QString();
        c.platform = QStringLiteral("android");
        QString seen;
        QCOMPARE(finish(c.firstVerification([&] { seen += "success"; }, [&] { seen += "failure"; })), QString());
        // The reload after a success runs after firstVerification's callback, so the request count
        // is polled until it reaches the row's total.
        QTRY_COMPARE(f.backend.requests().size(), requests);
        settle();
        QCOMPARE(seen, outcome);
        QVERIFY(!f.banners.isEmpty());
        QCOMPARE(f.banners.first().title, firstTitle);
        if (outcome == "success") {
            // The reload that follows is a load: it adds no banner of its own.
            QCOMPARE(f.banners.size(), 1);
            QCOMPARE(f.session().applications.get().size(), 1u);
        }
    }

    // A 400 envelope refusal and then a bare HTTP 500 must each reach the second callback. Only
    // the refusal raises a banner, and that banner carries the backend's own text.
    void createAdUnitRefusedAndFailed()
    {
        ControllerFixture f;
        f.signIn();
        f.backend.onceOn("/create_adunit", FakeBackend::envelope(400, "limit reached"));
        f.backend.onceOn("/create_adunit", {.status = 500, .body = "boom"});
        CreateAdUnitController c(f.page);
        c.appId = 5;
        c.type = QStringLiteral("BANNER");
        c.name = QStringLiteral("Top banner");
        int not200 = 0;
        // The empty first argument means no success callback is given.
        QCOMPARE(finish(c.create({}, [&] { ++not200; })), QString());
        QCOMPARE(finish(c.create({}, [&] { ++not200; })), QString());
        settle();
        QCOMPARE(not200, 2);
        QCOMPARE(f.banners, (QList<SeenBanner>{{"Not added", "limit reached", red}}));
    }

    // The wallet edit counts as a success even though the /get_user refresh that follows fails
    // with 500.
    void walletSucceedsEvenWhenTheRefreshFails()
    {
        ControllerFixture f;
        f.signIn();
        f.backend.on("/edit_wallet", FakeBackend::envelope(200, "saved"));
        f.backend.on("/get_user", {.status = 500, .body = "x"});
        EditWalletController c(f.page, 31);
        c.cardNumber = QStringLiteral("0012345678901234");
        c.cardOwnerName = QStringLiteral("Sara Example");
        c.cryptoWallet = QStringLiteral("TXYZ");
        int successes = 0;
        QCOMPARE(finish(c.edit([&] { ++successes; }, [] {})), QString());
        QTRY_COMPARE(successes, 1);
        const Json body = f.backend.lastRequest("/edit_wallet").json();
        // The search omits the two leading zeros, so it matches whether the number was sent as
        // typed or with those zeros dropped.
        QVERIFY(body.dump().find("12345678901234") != std::string::npos);
        // 31 is the id given to the controller's constructor, and it must appear in the sent body.
        QVERIFY(body.dump().find("31") != std::string::npos);
        QCOMPARE(f.leakedSecrets(), QStringList());
    }
};

QUILLET_TEST(PublisherControllersTest)
#include "PublisherControllersTest.moc"

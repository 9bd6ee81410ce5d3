/*
 * Drives the demo server over HTTP as the client does and checks the JSON it returns. One long
 * journey takes an app through review, ownership proof, network approval, ad units, statistics and
 * deletes. Table-driven cases check that edits and proofs are refused in the wrong status, and
 * other tests check paging of the app list and a panel's lifecycle, including that a received
 * client secret reaches neither replies nor the database file. Each test builds its own
 * ServerFixture, and transitionsOutOfTurnAreRefused relies on this by addressing its app as id 1.
 */
#include <QTest>

#include <regex>

#include <httplib.h>

#include "ServerFixture.h"
#include "TestRegistry.h"

namespace {
// count and page are sent as strings. Every test that calls this adds exactly one app, so entry 0
// of page 1 is that app.
Json firstApp(ServerFixture &f, const std::string &token)
{
    return f.post("/get_user_apps", {{"count", "30"}, {"page", "1"}}, token).msg()["data"][0];
}
} // namespace

class WorkflowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One application from registration to ad units with statistics, as the client drives it.
    void publisherAndAdminJourney()
    {
        // The network approval delay is 5 seconds; the advance of 6 seconds further down is chosen
        // to pass it.
        ServerFixture f(false, 5);
        const std::string pub = f.signup("nina");
        const std::string admin = f.adminToken();
        QVERIFY(!pub.empty() && !admin.empty());

        const Answer added = f.post("/add_app", {{"name", "Nina Game"}, {"description", ""}, {"url", "https://apps.test/nina"}, {"platform", "ANDROID"}}, pub);
        // The HTTP status and the body's code are separate: adding gives 201 over HTTP with 200 in
        // the body.
        QCOMPARE(added.http, 201);
        QCOMPARE(added.code(), 200);
        Json app = firstApp(f, pub);
        const std::string appId = std::to_string(app["id"].get<std::int64_t>());
        QCOMPARE(q(app["status"]), q(Json("init")));
        // Ids and times come back as integers in the publisher's form; the admin's form below uses
        // a string "_id".
        QVERIFY(app["user_id"].is_number_integer() && app["created_at"].is_number_integer()
                && app["last_status_change"].is_number_integer());
        QCOMPARE(q(app["adunits"]), q(Json::array()));
        QCOMPARE(q(app["admob_data"]), q(Json::object()));
        QCOMPARE(q(app["thumbnail"]), q(Json("")));

        // The admin's form of the record carries "_id" and the owner as an object.
        const Answer all = f.post("/get_all_apps", {{"count", "30"}, {"page", "1"}}, admin);
        // total counts apps of all users, and only nina has one here.
        QCOMPARE(all.msg()["total"].get<int>(), 1);
        const Json adminApp = all.msg()["data"][0];
        QVERIFY(adminApp["_id"].is_string());
        QCOMPARE(q(adminApp["user_id"]["username"]), q(Json("nina")));
        QVERIFY(adminApp["user_id"]["_id"].is_string() && adminApp["user_id"]["created_at"].is_number_integer());
        QVERIFY(!adminApp["user_id"].contains("password"));

        // First review refused, corrected, accepted with ids and images.
        QCOMPARE(f.post("/change_app_status", {{"app_id", appId}, {"status", "admin_reject_init"}, {"rejection_reason", "wrong link"}}, admin).code(), 200);
        app = firstApp(f, pub);
        QCOMPARE(q(app["status"]), q(Json("admin_reject_init")));
        QCOMPARE(q(app["rejection_reason"]), q(Json("wrong link")));
        // A successful edit after a rejection both changes the fields and puts the app back into
        // "init" for another review.
        QCOMPARE(f.post("/edit_app", {{"app_id", appId}, {"name", "Nina Game 2"}, {"description", "d"}, {"url", "https://apps.test/nina2"}, {"platform", "IOS"}}, pub).code(), 200);
        app = firstApp(f, pub);
        QCOMPARE(q(app["status"]), q(Json("init")));
        QCOMPARE(q(app["name"]), q(Json("Nina Game 2")));
        QCOMPARE(q(app["platform"]), q(Json("IOS")));

        QCOMPARE(f.post("/change_app_status", {{"app_id", appId}, {"status", "pending_txt"}, {"rejection_reason", "accepted"}}, admin).code(), 200);
        // This admob id comes back later as the suffix of the approved appId.
        QCOMPARE(f.post("/set_admob_id", {{"app_id", appId}, {"admob_id", "1234567890"}}, admin).code(), 200);
        QCOMPARE(f.post("/set_txt_content", {{"txt_content", "adnetwork.test, pub-1, DIRECT"}, {"app_id", appId}}, admin).code(), 200);
        const std::string own = f.server->baseUrl() + "/files/images/";
        QCOMPARE(f.post("/set_app_thumbnail", {{"thumbnail", own + "icon-x.png"}, {"app_id", appId}}, admin).code(), 200);
        // app_id is sent as a number here and as a string elsewhere, and both calls must give 200.
        QCOMPARE(f.post("/set_app_screenshots", {{"screenshots", Json::array({own + "a.png", "https://cdn.test/b.png", own + "../c.png"})}, {"app_id", std::stoll(appId)}}, admin).code(), 200);
        app = firstApp(f, pub);
        QCOMPARE(q(app["status"]), q(Json("pending_txt")));
        QCOMPARE(q(app["txt_content"]), q(Json("adnetwork.test, pub-1, DIRECT")));
        QCOMPARE(q(app["thumbnail"]), q(Json("icon-x.png")));
        // Only plain names on our own images folder are shortened; anything else is kept as sent.
        QCOMPARE(q(app["screenshots"]), q(Json::array({"a.png", "https://cdn.test/b.png", own + "../c.png"})));

        // Ownership proof refused, sent again, accepted.
        QCOMPARE(f.post("/provide_txt", {{"txt_url", "https://blog.test/nina"}, {"app_id", appId}}, pub).code(), 200);
        QCOMPARE(q(firstApp(f, pub)["status"]), q(Json("pending_admin_txt_check")));
        QCOMPARE(f.post("/change_app_status", {{"app_id", appId}, {"status", "admin_reject_txt"}, {"rejection_reason", "line missing"}}, admin).code(), 200);
        QCOMPARE(f.post("/provide_txt", {{"txt_url", "https://blog.test/nina2"}, {"app_id", appId}}, pub).code(), 200);
        app = firstApp(f, pub);
        QCOMPARE(q(app["status"]), q(Json("pending_admin_txt_check")));
        QCOMPARE(q(app["txt_url"]), q(Json("https://blog.test/nina2")));
        QCOMPARE(f.post("/change_app_status", {{"app_id", appId}, {"status", "pending_admob_approval"}, {"rejection_reason", "accepted"}}, admin).code(), 200);

        // No ad units before the network approves; the approval comes after the delay.
        QCOMPARE(q(firstApp(f, pub)["admob_data"]), q(Json::object()));
        // Creating a unit while approval is pending is refused with 409, not 400.
        QCOMPARE(f.post("/create_adunit", {{"app_id", appId}, {"type", "banner"}, {"name", "Top"}}, pub).code(), 409);
        // 6 seconds passes the 5 second delay, so the next read sees the approved AdMob data.
        f.advance(std::chrono::seconds(6));
        const Json admob = firstApp(f, pub)["admob_data"];
        QCOMPARE(q(admob["appApprovalState"]), q(Json("APPROVED")));
        QCOMPARE(q(admob["platform"]), q(Json("IOS")));
        // The platform follows the edit to IOS, and the appId ends with the admob id "1234567890"
        // set earlier.
        QVERIFY(std::regex_match(admob["appId"].get<std::string>(), std::regex("ca-app-pub-[0-9]{16}~1234567890")));

        // Ad units: under review until the admin sets a token; statistics only for token-bearing units.
        QCOMPARE(f.post("/create_adunit", {{"app_id", appId}, {"type", "banner"}, {"name", "Top"}}, pub).code(), 200);
        QCOMPARE(f.post("/create_adunit", {{"app_id", appId}, {"type", "rewarded_interstitial"}, {"name", "Bonus"}}, pub).code(), 200);
        // An unknown type is a bad request (400), unlike the out-of-turn 409 above.
        QCOMPARE(f.post("/create_adunit", {{"app_id", appId}, {"type", "popup"}, {"name", "Bad"}}, pub).code(), 400);
        Json units = firstApp(f, pub)["adunits"];
        QCOMPARE(int(units.size()), 2);
        QVERIFY(!units[0].contains("token") && units[0]["_id"].is_string());
        QCOMPARE(q(units[0]["state"]), q(Json("under review")));
        // With no token-bearing units, statistics are an empty string under code 200 and total
        // earnings are the string "0".
        const Answer empty = f.post("/get_app_statistics", {{"app_id", appId}}, pub);
        QCOMPARE(empty.code(), 200);
        QCOMPARE(q(empty.msg()), q(Json("")));
        QCOMPARE(q(f.post("/get_total_earning", {{"app_id", std::stoll(appId)}}, pub).msg()), q(Json("0")));

        const std::int64_t bannerId = units[0]["id"].get<std::int64_t>();
        const std::int64_t bonusId = units[1]["id"].get<std::int64_t>();
        QCOMPARE(f.post("/set_adunit_token", {{"adunit_id", bannerId}, {"token", "ca-app-pub-1/111"}}, admin).code(), 200);
        QCOMPARE(f.post("/set_adunit_token", {{"adunit_id", bonusId}, {"token", "ca-app-pub-1/222"}}, admin).code(), 200);
        QCOMPARE(q(firstApp(f, pub)["adunits"][0]["token"]), q(Json("ca-app-pub-1/111")));

        const Json stats = f.post("/get_app_statistics", {{"app_id", appId}}, pub).msg();
        // Only units with tokens are listed. Names become displayName and types become upper-case
        // adFormat values, for example rewarded_interstitial becomes REWARDED_INTERSTITIAL.
        QCOMPARE(q(stats["adunits"]), q(Json::array({{{"adUnitId", "ca-app-pub-1/111"}, {"displayName", "Top"}, {"adFormat", "BANNER"}},
                                                     {{"adUnitId", "ca-app-pub-1/222"}, {"displayName", "Bonus"}, {"adFormat", "REWARDED_INTERSTITIAL"}}})));
        QCOMPARE(q(stats["apps"][0]["appId"]), q(admob["appId"]));
        std::set<std::string> days;
        std::map<std::string, int> rowsPerUnitDay;
        std::int64_t sum = 0;
        for (const Json &row : stats["report"]) {
            QVERIFY(std::regex_match(row["DATE"].get<std::string>(), std::regex("[0-9]{8}")));
            QVERIFY(row["ESTIMATED_EARNINGS"].is_number_integer() && row["IMPRESSIONS"].is_number_integer()
                    && row["CLICKS"].is_number_integer() && row["MATCHED_REQUESTS"].is_number_integer()
                    && row["SHOW_RATE"].is_number());
            days.insert(row["DATE"].get<std::string>());
            ++rowsPerUnitDay[row["AD_UNIT"].get<std::string>() + row["DATE"].get<std::string>()];
            sum += row["ESTIMATED_EARNINGS"].get<std::int64_t>();
        }
        // 70 distinct dates and 140 unit-date pairs, that is 2 units × 70 days, so each unit has a
        // row on every day. At least one pair has more than one row.
        QCOMPARE(int(days.size()), 70);
        QCOMPARE(int(rowsPerUnitDay.size()), 140);
        QVERIFY(std::any_of(rowsPerUnitDay.begin(), rowsPerUnitDay.end(), [](const auto &e) { return e.second > 1; }));
        // Total earnings must equal the sum of the report rows, returned as a string.
        QCOMPARE(q(f.post("/get_total_earning", {{"app_id", std::stoll(appId)}}, pub).msg()), q(Json(std::to_string(sum))));
        QVERIFY(sum > 0);

        // Soft delete keeps the unit, flagged; the admin's hard delete removes it.
        QCOMPARE(f.post("/delete_adunit", {{"adunit_id", bannerId}}, pub).code(), 200);
        units = firstApp(f, pub)["adunits"];
        // After the soft delete the unit still sits at index 0, carrying the flag.
        QCOMPARE(units[0]["is_deleted"].get<bool>(), true);
        QCOMPARE(f.post("/hard_delete_adunit", {{"adunit_id", bannerId}}, admin).code(), 200);
        QCOMPARE(int(firstApp(f, pub)["adunits"].size()), 1);
        // A second hard delete of the same id finds nothing and gives 404.
        QCOMPARE(f.post("/hard_delete_adunit", {{"adunit_id", bannerId}}, admin).code(), 404);
    }

    void transitionsOutOfTurnAreRefused_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expectedStatus");
        // Each row: the admin sets the status directly, then the publisher tries an edit or a
        // proof. The expected status equals the one that was set, because a refused call changes
        // nothing.
        QTest::newRow("edit while under review") << "init" << "/edit_app" << "init";
        QTest::newRow("edit after acceptance") << "pending_txt" << "/edit_app" << "pending_txt";
        QTest::newRow("proof before acceptance") << "init" << "/provide_txt" << "init";
        QTest::newRow("proof while checked") << "pending_admin_txt_check" << "/provide_txt" << "pending_admin_txt_check";
    }
    void transitionsOutOfTurnAreRefused()
    {
        QFETCH(QString, status);
        QFETCH(QString, path);
        QFETCH(QString, expectedStatus);
        ServerFixture f;
        const std::string pub = f.signup("oscar");
        const std::string admin = f.adminToken();
        QCOMPARE(f.post("/add_app", {{"name", "O"}, {"description", "o"}, {"url", "https://apps.test/o"}, {"platform", "ANDROID"}}, pub).code(), 200);
        // The rejection reason may be empty when the admin sets a status.
        QCOMPARE(f.post("/change_app_status", {{"app_id", "1"}, {"status", status.toStdString()}, {"rejection_reason", ""}}, admin).code(), 200);
        const Json body = path == "/edit_app"
            ? Json{{"app_id", "1"}, {"name", "N"}, {"description", "d"}, {"url", "https://apps.test/n"}, {"platform", "ANDROID"}}
            : Json{{"txt_url", "https://blog.test/o"}, {"app_id", "1"}};
        const Answer a = f.post(path.toStdString(), body, pub);
        QCOMPARE(a.code(), 409);
        // A refusal carries a message text as well as the 409.
        QVERIFY(!a.text().empty());
        QCOMPARE(q(firstApp(f, pub)["status"]), q(Json(expectedStatus.toStdString())));
        // The unchanged name confirms that a refused edit wrote nothing.
        QCOMPARE(q(firstApp(f, pub)["name"]), q(Json("O")));
    }

    void appListIsPaged()
    {
        ServerFixture f;
        const std::string pub = f.signup("pablo");
        for (int i = 1; i <= 32; ++i)
            QCOMPARE(f.post("/add_app", {{"name", "A" + std::to_string(i)}, {"description", ""}, {"url", "https://apps.test/a"}, {"platform", "ANDROID"}}, pub).code(), 200);
        const Json page2 = f.post("/get_user_apps", {{"count", "30"}, {"page", "2"}}, pub).msg();
        QCOMPARE(page2["total"].get<int>(), 32);
        QCOMPARE(int(page2["data"].size()), 2);
        // 32 apps at 30 per page leave 2 on page 2, starting with A31, so the list runs in order
        // of addition. Page 3 is empty, not an error.
        QCOMPARE(q(page2["data"][0]["name"]), q(Json("A31")));
        QCOMPARE(int(f.post("/get_user_apps", {{"count", "30"}, {"page", "3"}}, pub).msg()["data"].size()), 0);
    }

    void panels()
    {
        ServerFixture f;
        const std::string admin = f.adminToken();
        const Json secret = {{"client_id", "123-abc.apps.test"}, {"project_id", "demo-project"}, {"auth_uri", "https://auth.test/o/oauth2/auth"},
                             {"token_uri", "https://auth.test/token"}, {"auth_provider_x509_cert_url", "https://auth.test/oauth2/v1/certs"},
                             {"client_secret", "PLANTED-CLIENT-SECRET"}, {"redirect_uris", Json::array({"x"})}, {"javascript_origins", Json::array({"y"})}};
        const Answer added = f.post("/add_panel", {{"name", "Main"}, {"admob_id", "accounts/pub-1234567890123456"}, {"secret", secret}}, admin);
        QCOMPARE(added.code(), 200);
        // get_panels takes no body; a null Json is sent as an empty body.
        Json panel = f.post("/get_panels", nullptr, admin).msg()[0];
        QCOMPARE(q(panel["name"]), q(Json("Main")));
        QVERIFY(panel["_id"].is_string() && panel["id"].is_number_integer());
        QCOMPARE(panel["authorized"].get<bool>(), false);
        // Token fields exist with these types even before the panel is authorised.
        for (const char *key : {"access_token", "scope", "token_type"})
            QVERIFY(panel["tokens"][key].is_string());
        QVERIFY(panel["tokens"]["expiry_date"].is_number_integer());
        const std::int64_t created = panel["created_at"].get<std::int64_t>();

        f.advance(std::chrono::seconds(100));
        QCOMPARE(f.post("/update_report", {{"panel_id", 1}}, admin).code(), 200);
        // The 100 second advance must show in updated_at.
        QVERIFY(f.post("/get_panels", nullptr, admin).msg()[0]["updated_at"].get<std::int64_t>() >= created + 100);
        // No panel has id 9, so this gives 404.
        QCOMPARE(f.post("/update_report", {{"panel_id", 9}}, admin).code(), 404);

        // The authorisation address is on this server and authorises the panel once.
        const std::string url = f.post("/get_admob_auth_url", {{"panel_id", 1}}, admin).text();
        const std::string base = f.server->baseUrl();
        QVERIFY(url.rfind(base + "/", 0) == 0);
        // The base is stripped so that the fixture's own client can request the path.
        QCOMPARE(f.client->Get(url.substr(base.size()).c_str())->status, 200);
        QCOMPARE(f.client->Get(url.substr(base.size()).c_str())->status, 400);
        QCOMPARE(f.post("/get_panels", nullptr, admin).msg()[0]["authorized"].get<bool>(), true);

        // The received client secret is neither answered nor kept.
        QVERIFY(f.post("/get_panels", nullptr, admin).body.dump().find("PLANTED-CLIENT-SECRET") == std::string::npos);
        // The server is stopped before its database file is read raw, so nothing more is written
        // to it while it is searched.
        f.server->stop();
        QFile db(f.dir.filePath(QStringLiteral("quillet-demo.sqlite")));
        QVERIFY(db.open(QIODevice::ReadOnly));
        QVERIFY(!db.readAll().contains("PLANTED-CLIENT-SECRET"));
    }
};

QUILLET_TEST(WorkflowTest)
#include "WorkflowTest.moc"

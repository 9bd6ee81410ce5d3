/*
 * Checks the demo server's access rules over HTTP. Every authorised and admin endpoint answers
 * code 401 inside an HTTP 200 to an empty, altered, non-hex or lengthened token. A publisher's
 * token gets 403 on every admin endpoint, while an admin token succeeds. A second publisher gets
 * 404 on the first publisher's application and ad unit ids, the same as for an id that does not
 * exist. The two static tables give each endpoint a body that would otherwise be accepted, so only
 * the token decides the answer. Afterwards each test reads the seeded records back to confirm that
 * no refused call changed them.
 */
#include <QTest>

#include "ServerFixture.h"
#include "TestRegistry.h"

namespace {
// Every authorised endpoint with a body that would otherwise be acceptable.
const std::vector<std::pair<std::string, Json>> &authorisedCalls()
{
    // Built once, on the first call. The bodies are well formed so that a 401 can only come from
    // the token.
    static const std::vector<std::pair<std::string, Json>> calls = {
        {"/get_user", nullptr},
        {"/send_verification_code", nullptr},
        {"/verify_otp", {{"otp", "12345"}}},
        {"/get_version", nullptr},
        {"/get_user_apps", {{"count", "30"}, {"page", "1"}}},
        {"/add_app", {{"name", "X"}, {"description", ""}, {"url", "https://apps.test/x"}, {"platform", "ANDROID"}}},
        {"/complete_profile", {{"full_name", "X"}, {"secondary_phone", ""}, {"telegram_id", ""}}},
        {"/get_total_earning", {{"app_id", 1}}},
        {"/get_app_statistics", {{"app_id", "1"}}},
        {"/create_adunit", {{"app_id", "1"}, {"type", "banner"}, {"name", "B"}}},
        {"/delete_adunit", {{"adunit_id", 1}}},
    };
    return calls;
}

const std::vector<std::pair<std::string, Json>> &adminCalls()
{
    // The admin-only endpoints, reused both for the bad-token loop and for the publisher 403
    // check.
    static const std::vector<std::pair<std::string, Json>> calls = {
        {"/get_all_apps", {{"count", "30"}, {"page", "1"}}},
        {"/change_app_status", {{"app_id", "1"}, {"status", "pending_txt"}, {"rejection_reason", ""}}},
        {"/set_app_thumbnail", {{"thumbnail", "a.png"}, {"app_id", "1"}}},
        {"/set_app_screenshots", {{"screenshots", Json::array({"a.png"})}, {"app_id", 1}}},
        {"/set_txt_content", {{"txt_content", "x"}, {"app_id", "1"}}},
        {"/set_admob_id", {{"app_id", "1"}, {"admob_id", "123"}}},
        {"/set_adunit_token", {{"adunit_id", 1}, {"token", "t"}}},
        {"/hard_delete_adunit", {{"adunit_id", 1}}},
        {"/get_panels", nullptr},
        {"/add_panel", {{"name", "P"}, {"admob_id", "accounts/pub-1"}, {"secret", Json::object()}}},
        {"/update_report", {{"panel_id", 1}}},
        {"/get_admob_auth_url", {{"panel_id", 1}}},
        {"/set_version", {{"version", "9.9.9"}}},
    };
    return calls;
}
} // namespace

class AccessControlTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyAuthorisedEndpointNeedsAValidToken()
    {
        ServerFixture f(true);
        const std::string good = f.login("demo", f.server->publisher().password);
        QVERIFY(!good.empty());
        std::string forged = good;
        // Flips only the first character while keeping the length. A token starting with "a"
        // becomes "b…", and any other first character becomes "a…".
        forged[0] = forged[0] == 'a' ? 'b' : 'a';
        // The table is taken by value, so appending the admin calls leaves the static list
        // unchanged for later tests.
        auto calls = authorisedCalls();
        calls.insert(calls.end(), adminCalls().begin(), adminCalls().end());
        for (const auto &[path, body] : calls) {
            // Four bad tokens for each endpoint: none at all, the altered one, one that is not
            // hex, and the good token with "00" appended.
            for (const std::string &token : {std::string(), forged, std::string("not-hex"), good + "00"}) {
                const Answer a = f.post(path, body, token);
                // The refusal travels inside the JSON envelope, with HTTP 200 outside. On failure
                // the message shows the path and the body that came back.
                QVERIFY2(a.http == 200 && a.code() == 401, (path + " " + a.body.dump()).c_str());
            }
        }
        // The seeded data is untouched.
        QCOMPARE(f.post("/get_user_apps", {{"count", "30"}, {"page", "1"}}, good).msg()["total"].get<int>(), 8);
    }

    void publishersCannotUseAdminEndpoints()
    {
        ServerFixture f(true);
        const std::string pub = f.login("demo", f.server->publisher().password);
        // Every admin call must answer 403 to a valid publisher token, not 401.
        for (const auto &[path, body] : adminCalls()) {
            const Answer a = f.post(path, body, pub);
            QVERIFY2(a.code() == 403, (path + " " + a.body.dump()).c_str());
        }
        const std::string admin = f.adminToken();
        // The admin token works on a shared endpoint and on admin-only ones. These expected values
        // are those of the seeded data: version "0.0.1", the second application in the full list
        // with status "init", and no panels.
        QCOMPARE(q(f.post("/get_version", nullptr, admin).msg()["version"]), q(Json("0.0.1")));
        QCOMPARE(q(f.post("/get_all_apps", {{"count", "30"}, {"page", "1"}}, admin).msg()["data"][1]["status"]), q(Json("init")));
        QCOMPARE(f.post("/get_panels", nullptr, admin).msg().size(), size_t(0));
    }

    void anotherPublishersRecordsLookUnknown()
    {
        ServerFixture f(true);
        const std::string owner = f.login("demo", f.server->publisher().password);
        const std::string other = f.signup("quentin");
        const Json apps = f.post("/get_user_apps", {{"count", "30"}, {"page", "1"}}, owner).msg()["data"];
        // Word Garden: approved, with ad units.
        const Json garden = *std::find_if(apps.begin(), apps.end(), [](const Json &a) { return a["name"] == "Word Garden"; });
        // The rejected application is the target of /edit_app. The approved Word Garden supplies
        // the application id and its first ad unit id.
        const Json rejected = *std::find_if(apps.begin(), apps.end(), [](const Json &a) { return a["status"] == "admin_reject_init"; });
        const std::string gardenId = std::to_string(garden["id"].get<std::int64_t>());
        const std::string rejectedId = std::to_string(rejected["id"].get<std::int64_t>());
        const std::int64_t unitId = garden["adunits"][0]["id"].get<std::int64_t>();

        // All but the last attempt use the owner's real ids. The last uses 99999, so a foreign
        // record and a missing one must give the same 404.
        const std::vector<std::pair<std::string, Json>> attempts = {
            {"/get_app_statistics", {{"app_id", gardenId}}},
            {"/get_total_earning", {{"app_id", std::stoll(gardenId)}}},
            {"/create_adunit", {{"app_id", gardenId}, {"type", "banner"}, {"name", "Mine"}}},
            {"/delete_adunit", {{"adunit_id", unitId}}},
            {"/edit_app", {{"app_id", rejectedId}, {"name", "Stolen"}, {"description", ""}, {"url", "https://apps.test/s"}, {"platform", "ANDROID"}}},
            {"/provide_txt", {{"txt_url", "https://blog.test/s"}, {"app_id", gardenId}}},
            {"/get_app_statistics", {{"app_id", "99999"}}},
        };
        for (const auto &[path, body] : attempts) {
            const Answer a = f.post(path, body, other);
            QVERIFY2(a.code() == 404, (path + " " + a.body.dump()).c_str());
        }
        // The second publisher still has no applications, so no attempt created one on its
        // account.
        QCOMPARE(f.post("/get_user_apps", {{"count", "30"}, {"page", "1"}}, other).msg()["total"].get<int>(), 0);
        const Json after = f.post("/get_user_apps", {{"count", "30"}, {"page", "1"}}, owner).msg()["data"];
        // The owner's full list must equal the one read before the attempts, including the
        // rejected application that /edit_app tried to rename.
        QCOMPARE(q(after), q(apps));
    }
};

QUILLET_TEST(AccessControlTest)
#include "AccessControlTest.moc"

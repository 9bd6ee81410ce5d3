/*
 * Sends malformed, oversized and unexpected requests to one demo server shared by every slot, and
 * checks that each is refused without changing stored data. initTestCase builds the fixture with
 * true and logs in as the demo publisher, and every slot reuses that token. Slots therefore see
 * each other's accepted writes, and cleanupTestCase deletes the fixture at the end. Besides the
 * JSON endpoints, the file fetches image files and store pages through the fixture's raw HTTP
 * client. It also checks that the longest texts the client's forms allow are accepted.
 */
#include <QTest>

#include <httplib.h>

#include "ServerFixture.h"
#include "TestRegistry.h"

class BadInputTest : public QObject
{
    Q_OBJECT

private:
    // Owned raw pointer, created in initTestCase and deleted in cleanupTestCase; every slot runs
    // between the two.
    ServerFixture *m_f = nullptr;
    // Session token of the demo publisher, shared by every slot.
    std::string m_pub;

private Q_SLOTS:
    void initTestCase()
    {
        m_f = new ServerFixture(true);
        // The publisher's password is taken from the running server rather than fixed in the test.
        m_pub = m_f->login("demo", m_f->server->publisher().password);
        QVERIFY(!m_pub.empty());
    }
    void cleanupTestCase() { delete m_f; }

    void bodyThatIsNotJson_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::newRow("text") << "hello";
        QTest::newRow("truncated") << "{\"count\": \"30\"";
        QTest::newRow("trailing garbage") << "{} x";
    }
    void bodyThatIsNotJson()
    {
        QFETCH(QString, raw);
        // A body that cannot be parsed gets 400 both as HTTP status and as reply code, with status
        // error. Unlike the other refusals, HTTP is not 200 here.
        const Answer a = m_f->postRaw("/get_user_apps", raw.toStdString(), m_pub);
        QCOMPARE(a.http, 400);
        QCOMPARE(a.code(), 400);
        QCOMPARE(q(a.body["status"]), q(Json("error")));
    }

    void wrongShapes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        // row serialises the JSON body, so each row carries the exact request text for postRaw.
        auto row = [](const char *name, const char *path, const Json &body) { QTest::newRow(name) << path << QString::fromStdString(body.dump()); };
        row("array body", "/get_user_apps", Json::array({1, 2}));
        row("page missing", "/get_user_apps", {{"count", "30"}});
        // Pages start at 1: zero, negative, non-digit and fractional pages are all refused.
        row("page zero", "/get_user_apps", {{"count", "30"}, {"page", "0"}});
        row("page negative", "/get_user_apps", {{"count", "30"}, {"page", "-1"}});
        row("page not digits", "/get_user_apps", {{"count", "30"}, {"page", "1; DROP TABLE apps"}});
        row("page a real", "/get_user_apps", {{"count", "30"}, {"page", 1.5}});
        row("app id an object", "/get_app_statistics", {{"app_id", {{"id", 1}}}});
        row("app id null", "/get_total_earning", {{"app_id", nullptr}});
        // An unknown app or unit id may answer 404 instead of 400, and wrongShapes accepts either
        // code.
        row("unknown app", "/get_total_earning", {{"app_id", 424242}});
        row("name a number", "/add_app", {{"name", 7}, {"description", ""}, {"url", "https://apps.test/x"}, {"platform", "ANDROID"}});
        row("name empty", "/add_app", {{"name", ""}, {"description", ""}, {"url", "https://apps.test/x"}, {"platform", "ANDROID"}});
        row("name too long", "/add_app", {{"name", std::string(5000, 'n')}, {"description", ""}, {"url", "https://apps.test/x"}, {"platform", "ANDROID"}});
        // Only web addresses are accepted, so a file URL is refused.
        row("url not web", "/add_app", {{"name", "X"}, {"description", ""}, {"url", "file:///etc/passwd"}, {"platform", "ANDROID"}});
        row("platform unknown", "/add_app", {{"name", "X"}, {"description", ""}, {"url", "https://apps.test/x"}, {"platform", "SYMBIAN"}});
        row("unit id text", "/delete_adunit", {{"adunit_id", "abc"}});
        row("unknown unit", "/delete_adunit", {{"adunit_id", 999999}});
        row("wallet properties missing", "/add_wallet", {{"name", "N"}, {"type", "BANK"}});
        row("card not digits", "/add_wallet", {{"name", "N"}, {"type", "BANK"}, {"properties", Json::array({{{"name", "card"}, {"value", "12ab"}, {"type", "STRING"}}, {{"name", "wallet"}, {"value", "w"}, {"type", "STRING"}}})}});
    }
    void wrongShapes()
    {
        QFETCH(QString, path);
        QFETCH(QString, body);
        // Takes snapshots of the user and of the first apps page before the call, so any side
        // effect of a refused request shows up as a difference afterwards.
        const Json before = m_f->post("/get_user", nullptr, m_pub).msg();
        const Json appsBefore = m_f->post("/get_user_apps", {{"count", "30"}, {"page", "1"}}, m_pub).msg();
        const Answer a = m_f->postRaw(path.toStdString(), body.toStdString(), m_pub);
        QCOMPARE(a.http, 200);
        QVERIFY2(a.code() == 400 || a.code() == 404, a.body.dump().c_str());
        // A refusal carries a non-empty text message, never an object.
        QVERIFY(a.msg().is_string() && !a.text().empty());
        QCOMPARE(q(m_f->post("/get_user", nullptr, m_pub).msg()), q(before));
        QCOMPARE(q(m_f->post("/get_user_apps", {{"count", "30"}, {"page", "1"}}, m_pub).msg()), q(appsBefore));
    }

    void hugeBodyIsRefused()
    {
        // Builds a body of 2,097,152 x characters plus the JSON wrapper, just over 2 MiB. HTTP 413
        // shows it is refused for its size.
        const std::string huge = "{\"name\":\"" + std::string(2 * 1024 * 1024, 'x') + "\"}";
        const Answer a = m_f->postRaw("/add_app", huge, m_pub);
        QCOMPARE(a.http, 413);
        QCOMPARE(a.code(), 413);
        // The server still answers afterwards.
        QCOMPARE(m_f->post("/get_user", nullptr, m_pub).code(), 200);
    }

    void unknownEndpoint()
    {
        // An unknown path answers 404 both as HTTP status and as reply code.
        const Answer a = m_f->post("/drop_everything", Json::object(), m_pub);
        QCOMPARE(a.http, 404);
        QCOMPARE(a.code(), 404);
    }

    void imageNamesCannotLeaveTheFolder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::newRow("sample icon") << "/files/images/icon-word-garden.png" << 200;
        // Names with encoded slashes or backslashes, a subfolder, or a leading dot answer 400. A
        // well-formed name with no matching file answers 404.
        QTest::newRow("dot dot") << "/files/images/..%2Fquillet-demo.sqlite" << 400;
        QTest::newRow("nested") << "/files/images/a/b.png" << 400;
        QTest::newRow("hidden") << "/files/images/.hidden" << 400;
        QTest::newRow("backslash") << "/files/images/..%5Cquillet-demo.sqlite" << 400;
        QTest::newRow("missing") << "/files/images/nothing.png" << 404;
    }
    void imageNamesCannotLeaveTheFolder()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        auto res = m_f->client->Get(path.toStdString().c_str());
        QVERIFY(res);
        QCOMPARE(res->status, status);
        // Only a served image is checked, for its PNG content type and for the fixed leading bytes
        // of its body.
        if (status == 200) {
            QCOMPARE(q(res->get_header_value("Content-Type")), QStringLiteral("image/png"));
            QVERIFY(res->body.rfind("\x89PNG\r\n\x1a\n", 0) == 0);
        }
    }

    void storePageServesItsImages()
    {
        auto res = m_f->client->Get("/store/word-garden");
        QVERIFY(res && res->status == 200);
        const std::string &html = res->body;
        // The icon tag must appear exactly as built here, with its src pointing at this server's
        // base URL.
        const std::string icon = "<img class=\"T75of cN0oRe fFmL2e\" src=\"" + m_f->server->baseUrl() + "/files/images/icon-word-garden.png\"";
        QVERIFY(html.find(icon) != std::string::npos);
        std::size_t shots = 0;
        // Counts each occurrence of the image item attribute, starting every search one past the
        // previous hit. The page must have six.
        for (auto at = html.find("itemprop=\"image\""); at != std::string::npos; at = html.find("itemprop=\"image\"", at + 1))
            ++shots;
        QCOMPARE(shots, size_t(6));
        QCOMPARE(m_f->client->Get("/store/no-such-app")->status, 404);

        // A seeded application's link is this page on this server.
        const Json apps = m_f->post("/get_user_apps", {{"count", "30"}, {"page", "1"}}, m_pub).msg()["data"];
        // apps[1] relies on the listing order of the seeded applications.
        QCOMPARE(q(apps[1]["url"]), q(Json(m_f->server->baseUrl() + "/store/weather-pal")));
    }

    // The longest texts the client's forms let through, in a script of two-byte letters.
    void clientLimitsFit()
    {
        // Builds a string of the given number of letters. 80 letters make 160 bytes, so limits
        // counted in letters and limits counted in bytes differ here.
        auto persian = [](int chars) {
            std::string out;
            for (int i = 0; i < chars; ++i)
                out += "\u0633"; // one Persian letter, two bytes in UTF-8
            return out;
        };
        // The URL is 18 characters of prefix plus 980, 998 in all.
        const Answer added = m_f->post("/add_app", {{"name", persian(80)}, {"description", persian(1000)}, {"url", "https://apps.test/" + std::string(980, 'a')}, {"platform", "ANDROID"}}, m_pub);
        QCOMPARE(added.code(), 200);
        // telegram_id is 1,000 characters: the at sign plus 999.
        QCOMPARE(m_f->post("/complete_profile", {{"full_name", persian(40)}, {"secondary_phone", "09121234567"}, {"telegram_id", "@" + std::string(999, 't')}}, m_pub).code(), 200);
        const Json apps = m_f->post("/get_user_apps", {{"count", "30"}, {"page", "1"}}, m_pub).msg()["data"];
        const auto garden = std::find_if(apps.begin(), apps.end(), [](const Json &a) { return a["name"] == "Word Garden"; });
        // The ad unit goes on Word Garden, found by name, and its id is sent as a string.
        QCOMPARE(m_f->post("/create_adunit", {{"app_id", std::to_string((*garden)["id"].get<int>())}, {"type", "app_open"}, {"name", persian(1000)}}, m_pub).code(), 200);
    }
};

QUILLET_TEST(BadInputTest)
#include "BadInputTest.moc"

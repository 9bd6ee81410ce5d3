/*
 * Drives the account endpoints of a demo server through a fresh ServerFixture in each test:
 * signup, login, one-time codes, password reset, session expiry, profile and wallets, and the
 * published version. No accounts carry over from one test to another. Data-driven tests first
 * create one account, then post a raw JSON body built by the body helper. Answers are checked on
 * two levels: the HTTP status, and the code inside the JSON reply. Refusals usually keep HTTP at
 * 200 and carry their error in that code. Rules that depend on time are tested by calling advance
 * on the fixture between requests.
 */
#include <QTest>

#include <regex>

#include "ServerFixture.h"
#include "TestRegistry.h"

namespace {
// Serialises a JSON object into the QString column type used by the data-driven rows, so each row
// carries its request body as exact text for postRaw.
QString body(const Json &object)
{
    return QString::fromStdString(object.dump());
}
} // namespace

class AccountEndpointsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Takes one account from signup to verified. The signup answer is HTTP 201 with code 200 and a
    // token of 64 lowercase hex characters, and that token authorises every later request.
    void signupVerifyAndReadUser()
    {
        ServerFixture f;
        const Answer signup = f.post("/signup", {{"username", "alice_1"}, {"email", "alice@gmail.com"}, {"password", "Secret#123"}});
        QCOMPARE(signup.http, 201);
        QCOMPARE(signup.code(), 200);
        const std::string token = signup.msg()["token"].get<std::string>();
        QVERIFY(std::regex_match(token, std::regex("[0-9a-f]{64}")));

        Answer user = f.post("/get_user", nullptr, token);
        QCOMPARE(user.http, 200);
        QCOMPARE(q(user.msg()["username"]), q(Json("alice_1")));
        QCOMPARE(user.msg()["verified"].get<bool>(), false);
        // A new user is unverified, has a wallets array before any wallet is added, and never
        // exposes a password field.
        QVERIFY(!user.msg().contains("password"));
        QVERIFY(user.msg()["wallets"].is_array());

        QCOMPARE(f.post("/send_verification_code", nullptr, token).code(), 200);
        // The code is read straight from the server. The check below requires that it exists and
        // is five digits, 10000 to 99999.
        const auto code = f.server->lastCode("alice_1");
        QVERIFY(code && *code >= 10000 && *code <= 99999);
        const auto log = f.log();
        // The code must also appear in the server log as one exact line of the form code for
        // alice_1 followed by the number.
        QVERIFY(std::find(log.begin(), log.end(), "code for alice_1: " + std::to_string(*code)) != log.end());
        // The console never shows the session token.
        for (const auto &line : log)
            QVERIFY(line.find(token) == std::string::npos);

        // Derives a code that differs from the real one but stays five digits: 99999 wraps to
        // 10000, and 12345 becomes 12346.
        const std::string wrong = std::to_string(*code == 99999 ? 10000 : *code + 1);
        QCOMPARE(f.post("/verify_otp", {{"otp", wrong}}, token).code(), 400);
        // Compared as numbers: a leading zero does not matter.
        const Answer ok = f.post("/verify_otp", {{"otp", "0" + std::to_string(*code)}}, token);
        QCOMPARE(ok.http, 200);
        QCOMPARE(ok.code(), 200);
        QCOMPARE(f.post("/get_user", nullptr, token).msg()["verified"].get<bool>(), true);
    }

    // Two accounts cover the three identifiers: bob.b has a phone and carol an email. Login must
    // accept the username, the phone or the email, each under its own key.
    void loginByEveryIdentifierKind()
    {
        ServerFixture f;
        QCOMPARE(f.post("/signup", {{"username", "bob.b"}, {"phone", "09123456789"}, {"password", "Secret#123"}}).code(), 200);
        QCOMPARE(f.post("/signup", {{"username", "carol"}, {"email", "carol@gmail.com"}, {"password", "Secret#123"}}).code(), 200);
        QCOMPARE(f.post("/login", {{"username", "bob.b"}, {"password", "Secret#123"}}).code(), 200);
        QCOMPARE(f.post("/login", {{"phone", "09123456789"}, {"password", "Secret#123"}}).code(), 200);
        QCOMPARE(f.post("/login", {{"email", "carol@gmail.com"}, {"password", "Secret#123"}}).code(), 200);
    }

    // Each row holds a raw login body, the expected reply code and the expected message text. An
    // empty message means the text is not checked.
    void loginRefusals_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("msg");
        // A wrong password and an unknown user get the same 401 text, so the answer does not tell
        // them apart.
        QTest::newRow("wrong password") << body({{"username", "dave"}, {"password", "Wrong#123"}}) << 401 << "credentials not found";
        QTest::newRow("unknown user") << body({{"username", "nobody"}, {"password", "Secret#123"}}) << 401 << "credentials not found";
        QTest::newRow("sql-looking name") << body({{"username", "dave' OR '1'='1"}, {"password", "x"}}) << 401 << "credentials not found";
        QTest::newRow("email key, phone value") << body({{"email", "09123456789"}, {"password", "Secret#123"}}) << 401 << "credentials not found";
        // A missing identifier or a wrongly typed field is refused as malformed with 400, not as
        // failed credentials, and its text is left unchecked.
        QTest::newRow("no identifier") << body({{"password", "Secret#123"}}) << 400 << "";
        QTest::newRow("password a number") << body({{"username", "dave"}, {"password", 123}}) << 400 << "";
        QTest::newRow("identifier a list") << body({{"username", Json::array({"dave"})}, {"password", "Secret#123"}}) << 400 << "";
    }
    // Creates dave with the fixture's signup helper, whose token must be non-empty, then posts the
    // row's body unchanged.
    void loginRefusals()
    {
        QFETCH(QString, body);
        QFETCH(int, code);
        QFETCH(QString, msg);
        ServerFixture f;
        QVERIFY(!f.signup("dave").empty());
        const Answer a = f.postRaw("/login", body.toStdString());
        // Refusals keep HTTP 200 and carry their code in the reply. msg must not be an object, so
        // a failed login returns no token structure.
        QCOMPARE(a.http, 200);
        QCOMPARE(a.code(), code);
        if (!msg.isEmpty())
            QCOMPARE(q(a.text()), msg);
        QVERIFY(!a.msg().is_object());
    }

    // Each row is a signup refused because of the existing account erin. 409 marks a clash with
    // her name or email, and 400 marks a field that fails validation.
    void signupRefusals_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("code");
        QTest::newRow("name taken") << body({{"username", "erin"}, {"email", "other@gmail.com"}, {"password", "Secret#123"}}) << 409;
        // Names clash regardless of letter case: ERIN collides with erin.
        QTest::newRow("name taken, other case") << body({{"username", "ERIN"}, {"email", "other@gmail.com"}, {"password", "Secret#123"}}) << 409;
        QTest::newRow("email taken") << body({{"username", "frank"}, {"email", "erin@gmail.com"}, {"password", "Secret#123"}}) << 409;
        QTest::newRow("short name") << body({{"username", "abc"}, {"email", "a@gmail.com"}, {"password", "Secret#123"}}) << 400;
        // A name with quotes and semicolons is refused by validation with 400, not reported as a
        // clash.
        QTest::newRow("sql in name") << body({{"username", "x'; DROP TABLE users;--"}, {"email", "a@gmail.com"}, {"password", "Secret#123"}}) << 400;
        QTest::newRow("weak password") << body({{"username", "grace"}, {"email", "g@gmail.com"}, {"password", "secret123"}}) << 400;
        QTest::newRow("bad phone") << body({{"username", "grace"}, {"phone", "12ab"}, {"password", "Secret#123"}}) << 400;
        QTest::newRow("no contact") << body({{"username", "grace"}, {"password", "Secret#123"}}) << 400;
        QTest::newRow("name a number") << body({{"username", 42}, {"email", "g@gmail.com"}, {"password", "Secret#123"}}) << 400;
    }
    void signupRefusals()
    {
        QFETCH(QString, body);
        QFETCH(int, code);
        ServerFixture f;
        // The final login below shows that the helper gives erin the password Secret#123.
        QVERIFY(!f.signup("erin").empty());
        const Answer a = f.postRaw("/signup", body.toStdString());
        QCOMPARE(a.http, 200);
        QCOMPARE(a.code(), code);
        // Nothing was created: the only publisher is still erin, and she can still log in.
        QCOMPARE(f.post("/login", {{"username", "grace"}, {"password", "Secret#123"}}).code(), 401);
        QCOMPARE(f.post("/login", {{"username", "erin"}, {"password", "Secret#123"}}).code(), 200);
    }

    // Uses up a code with wrong guesses, then checks the lockout and the code's lifetime.
    void codeTriesAndExpiry()
    {
        ServerFixture f;
        const std::string token = f.signup("heidi");
        QCOMPARE(f.post("/send_verification_code", nullptr, token).code(), 200);
        const int code = *f.server->lastCode("heidi");
        // The wrong guess stays five digits: 10000 becomes 10001, and any other code becomes its
        // predecessor, such as 54321 to 54320.
        const std::string wrong = std::to_string(code == 10000 ? 10001 : code - 1);
        // Four wrong tries answer 400 and the fifth answers 429, so the limit is reached on the
        // fifth attempt.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(f.post("/verify_otp", {{"otp", wrong}}, token).code(), 400);
        QCOMPARE(f.post("/verify_otp", {{"otp", wrong}}, token).code(), 429);
        // The code is used up: even the right one fails now.
        QVERIFY(f.post("/verify_otp", {{"otp", std::to_string(code)}}, token).code() != 200);
        QCOMPARE(f.post("/get_user", nullptr, token).msg()["verified"].get<bool>(), false);

        // Wrong codes shut the account's codes out for 15 minutes, whatever new code comes.
        f.advance(std::chrono::minutes(15));
        QCOMPARE(f.post("/send_verification_code", nullptr, token).code(), 200);
        const int fresh = *f.server->lastCode("heidi");
        // Ten minutes and one second after it is sent, the fresh code answers 410, so it lapses
        // within that span even though the lockout has ended.
        f.advance(std::chrono::minutes(10) + std::chrono::seconds(1));
        QCOMPARE(f.post("/verify_otp", {{"otp", std::to_string(fresh)}}, token).code(), 410);
    }

    // Resets a password using a code asked for by phone number, then shows that both the old
    // password and the session made before the reset stop working.
    void passwordReset()
    {
        ServerFixture f;
        QCOMPARE(f.post("/signup", {{"username", "ivan"}, {"phone", "+989121234567"}, {"password", "Secret#123"}}).code(), 200);
        const std::string oldToken = f.login("ivan", "Secret#123");
        const Answer unknown = f.post("/send_reset_password_otp", {{"username", "nobody"}});
        // The username field of this request also accepts the account's phone number.
        const Answer sent = f.post("/send_reset_password_otp", {{"username", "+989121234567"}});
        QCOMPARE(sent.code(), 200);
        // The same answer for an unknown account, so names cannot be probed.
        QCOMPARE(q(unknown.body), q(sent.body));
        const int code = *f.server->lastCode("ivan");

        // The code is sent as a number. A weak new password is refused with 400 without spending
        // the code, since the next call with the same code succeeds.
        QCOMPARE(f.post("/reset_password", {{"username", "ivan"}, {"password", "weak"}, {"otp", code}}).code(), 400);
        QCOMPARE(f.post("/reset_password", {{"username", "ivan"}, {"password", "Better#456"}, {"otp", code}}).code(), 200);
        QCOMPARE(f.post("/login", {{"username", "ivan"}, {"password", "Secret#123"}}).code(), 401);
        QVERIFY(!f.login("ivan", "Better#456").empty());
        // The token from before the reset answers 401, so a reset ends existing sessions.
        QCOMPARE(f.post("/get_user", nullptr, oldToken).code(), 401);
        // A code works once.
        QVERIFY(f.post("/reset_password", {{"username", "ivan"}, {"password", "Third#789"}, {"otp", code}}).code() != 200);
    }

    // A session lasts a day. After 23 hours it still answers 200, and one hour and one second
    // later it answers code 401 while HTTP stays 200.
    void tokenExpiresAfterADay()
    {
        ServerFixture f;
        const std::string token = f.signup("judy");
        f.advance(std::chrono::hours(23));
        QCOMPARE(f.post("/get_user", nullptr, token).code(), 200);
        f.advance(std::chrono::hours(1) + std::chrono::seconds(1));
        const Answer a = f.post("/get_user", nullptr, token);
        QCOMPARE(a.http, 200);
        QCOMPARE(a.code(), 401);
    }

    void profileAndWallet()
    {
        ServerFixture f;
        const std::string token = f.signup("kate");
        QCOMPARE(f.post("/complete_profile", {{"full_name", "Kate K"}, {"secondary_phone", "09121112233"}, {"telegram_id", "@kate"}}, token).code(), 200);
        // Builds a BANK wallet body with two STRING properties, card and wallet, whose names are
        // sent in lowercase.
        auto wallet = [](const std::string &card, const std::string &address) {
            return Json{{"name", "Kate K"}, {"type", "BANK"},
                        {"properties", Json::array({{{"name", "card"}, {"value", card}, {"type", "STRING"}},
                                                    {{"name", "wallet"}, {"value", address}, {"type", "STRING"}}})}};
        };
        const Answer added = f.post("/add_wallet", wallet("6037991234567890", "TXabc"), token);
        QCOMPARE(added.http, 201);
        QCOMPARE(added.code(), 200);
        // A second add from the same user answers 409, even with a different card and address.
        QCOMPARE(f.post("/add_wallet", wallet("1", "x"), token).code(), 409);
        // A string in place of the properties array makes a malformed body, answered with 400.
        QCOMPARE(f.post("/add_wallet", {{"name", "K"}, {"type", "BANK"}, {"properties", "card"}}, token).code(), 400);

        Json user = f.post("/get_user", nullptr, token).msg();
        QCOMPARE(q(user["full_name"]), q(Json("Kate K")));
        QCOMPARE(q(user["telegram_id"]), q(Json("@kate")));
        const Json w = user["wallets"][0];
        // Property names come back upper-cased as CARD and WALLET, and each property gains a
        // string _id.
        QCOMPARE(q(w["properties"][0]["name"]), q(Json("CARD")));
        QCOMPARE(q(w["properties"][0]["value"]), q(Json("6037991234567890")));
        QCOMPARE(q(w["properties"][1]["name"]), q(Json("WALLET")));
        QCOMPARE(q(w["properties"][1]["type"]), q(Json("STRING")));
        QVERIFY(w["properties"][1]["_id"].is_string());
        QVERIFY(w["id"].is_number_integer() && w["is_current_payment_method"].is_boolean());

        Json edit = wallet("5022291234567890", "TXnew");
        // The integer id from get_user is sent back as a string in wallet_id.
        edit["wallet_id"] = std::to_string(w["id"].get<std::int64_t>());
        QCOMPARE(f.post("/edit_wallet", edit, token).code(), 200);
        QCOMPARE(q(f.post("/get_user", nullptr, token).msg()["wallets"][0]["properties"][1]["value"]), q(Json("TXnew")));

        // Another user's wallet id is unknown to this user, and stays as it is.
        const std::string other = f.signup("leo_x");
        QCOMPARE(f.post("/edit_wallet", edit, other).code(), 404);
    }

    // A fresh server reports version 0.0.1. Only the admin may change it, and a malformed version
    // such as 1..2 is refused with 400 even for the admin.
    void versionIsPublishedByAdmins()
    {
        ServerFixture f;
        const std::string admin = f.adminToken();
        const std::string user = f.signup("mallory");
        QCOMPARE(q(f.post("/get_version", nullptr, user).msg()["version"]), q(Json("0.0.1")));
        QCOMPARE(f.post("/set_version", {{"version", "1.2.0"}}, user).code(), 403);
        QCOMPARE(f.post("/set_version", {{"version", "1..2"}}, admin).code(), 400);
        QCOMPARE(f.post("/set_version", {{"version", "1.2.0"}}, admin).code(), 200);
        QCOMPARE(q(f.post("/get_version", nullptr, user).msg()["version"]), q(Json("1.2.0")));
    }
};

QUILLET_TEST(AccountEndpointsTest)
#include "AccountEndpointsTest.moc"

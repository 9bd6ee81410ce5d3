// Every endpoint against a scripted backend: path, exact headers, exact body bytes, accepted
// and refused statuses, failure texts and console lines.
#include <QTest>
#include <functional>
#include <vector>

#include "ApiTestSupport.h"
#include "FakeBackend.h"
#include "TestRegistry.h"
#include "api/AccountApi.h"
#include "api/PublisherApi.h"
#include "api/AdminApi.h"
#include "common/Console.h"

namespace {

// Fixed inputs passed to the endpoint calls. sendsExactRequest expects the token in the bearer
// header. consoleNeverShowsSecrets checks that none of these three values appears in any captured
// console line.
const QString token = QStringLiteral("tok-7Hq2Zx");
const QString password = QStringLiteral("Secret#Pass1");
// reset_password expects this value in the body as a JSON number and verify_otp as a JSON string.
// The secrets check searches the console for its decimal text.
constexpr qint64 code = 48213;

// One endpoint's complete expectations. Test data rows carry only this row's index into rows(), so
// sendsExactRequest and acceptsOnlyItsStatuses read the same entry.
struct Row
{
    const char *name;
    // Receives the fake backend's base URL. Some rows ignore it and construct their API object
    // with no argument.
    std::function<QCoro::Task<Json>(const QString &base)> call;
    QString path;
    // Whether a content-type header is expected at all. sendsExactRequest adds "; charset=utf-8"
    // only when the row's body is not empty.
    bool contentType;
    // Whether exactly "authorization: Bearer " followed by the token is expected among the
    // application headers.
    bool authorization;
    // Compared byte for byte with what the backend received, after each "%BASE" is replaced by the
    // backend's base URL.
    QByteArray body; // empty: no body
    // When false, a 201 reply must fail with Kind::Status and status 201 instead of returning a
    // value.
    bool accepts201;
    // Builds the expected failure text "Error occurred: " + prefix + status + ", " + body. For
    // example, prefix "Failed : ", status 500 and body "oops" give "Error occurred: Failed : 500,
    // oops".
    QString prefix;            // text failures; empty for the user-data family
    // Expected ahead of both the success lines and the failure lines, because the endpoint writes
    // them before the reply is known.
    QStringList before;        // console lines written before sending
    QStringList onSuccess;     // "%B" stands for the body
    // Expanded like onSuccess: "%B" becomes the reply body and "%S" becomes the HTTP status.
    QStringList onFailure;
};

// Turns UTF-8 literals into a QStringList in the given order, which keeps the table rows short. An
// empty initializer gives an empty list.
QStringList S(std::initializer_list<const char *> lines)
{
    QStringList out;
    for (const char *l : lines)
        out.append(QString::fromUtf8(l));
    return out;
}

// Shared empty list for a row that expects no console output at that point.
const QStringList none;
const QStringList bodyLine = S({"%B"});
const QStringList responseBodyIs = S({"response body is %B"});
// Failure lines used by the ad-unit rows. With status 500 and body "oops" they expand to "Response
// status: 500" and "Response body: oops".
const QStringList statusLines = S({"Response status: %S", "Response body: %B"});

// Expected add_panel body, built from the OAuth values that ScopedTestSettings installs. Both
// "%BASE" markers become the backend URL, so the redirect URI is that URL followed by
// "/oauth_callback".
const QByteArray addPanelBody =
    R"({"name":"Panel A","admob_id":"accounts/pub-0000000000000001","secret":{"client_id":"test-client-id",)"
    R"("project_id":"test-project","auth_uri":"http://127.0.0.1:9/o/oauth2/auth","token_uri":"http://127.0.0.1:9/token",)"
    R"("auth_provider_x509_cert_url":"http://127.0.0.1:9/oauth2/v1/certs","client_secret":"planted-client-secret",)"
    R"("redirect_uris":["%BASE/oauth_callback"],"javascript_origins":["http://127.0.0.1:9","%BASE"]}})";

// Shared by add_wallet and edit_wallet. The card number is passed to the call as an integer but is
// expected here as a string value.
const QByteArray walletBody =
    R"({"name":"Ali Rezaei","type":"BANK","properties":[{"name":"card","value":"6037991234567890","type":"STRING"},)"
    R"({"name":"wallet","value":"TX9walletAddr","type":"STRING"}]})";

// The table is built once as a function-local static and never changes. This keeps the integer
// indices handed out by the data functions valid for every test.
const std::vector<Row> &rows()
{
    // The three login rows pass different identifiers to the same call and expect them under
    // "username", "phone" or "email". edit_wallet's body is walletBody with its closing brace
    // removed by chopped(1) and ',"wallet_id":"9"}' appended, so the wallet id comes last.
    static const std::vector<Row> table = {
        {"login username", [](const QString &b) { return AccountApi(b).login(password, QStringLiteral("alice_01")); },
         "/login", true, false, R"({"username":"alice_01","password":"Secret#Pass1"})", true, "Failed to login: ", none, none, bodyLine},
        {"login phone", [](const QString &b) { return AccountApi(b).login(password, QStringLiteral("09123456789")); },
         "/login", true, false, R"({"phone":"09123456789","password":"Secret#Pass1"})", true, "Failed to login: ", none, none, bodyLine},
        {"login email", [](const QString &b) { return AccountApi(b).login(password, QStringLiteral("alice@gmail.com")); },
         "/login", true, false, R"({"email":"alice@gmail.com","password":"Secret#Pass1"})", true, "Failed to login: ", none, none, bodyLine},
        {"signup", [](const QString &b) { return AccountApi(b).signUp(QStringLiteral("09123456789"), password, QStringLiteral("alice_01")); },
         "/signup", true, false, R"({"username":"alice_01","phone":"09123456789","password":"Secret#Pass1"})", true, "Failed to signup: ", none, none, none},
        {"send_reset_password_otp phone", [](const QString &b) { return AccountApi(b).sendResetCode(QStringLiteral("09123456789")); },
         "/send_reset_password_otp", true, false, R"({"username":"09123456789"})", true, "Failed to send reset password OTP: ", none, bodyLine, none},
        {"reset_password", [](const QString &b) { return AccountApi(b).resetPassword(code, password, QStringLiteral("alice_01")); },
         "/reset_password", true, false, R"({"username":"alice_01","password":"Secret#Pass1","otp":48213})", true, "Failed to reset password: ", none, bodyLine, none},
        {"get_user", [](const QString &b) { return AccountApi(b).getUser(token); },
         "/get_user", false, true, "", false, "", none, none, bodyLine},
        {"send_verification_code", [](const QString &) { return AccountApi().sendVerificationCode(token); },
         "/send_verification_code", false, true, "", false, "", none, S({" 200 %B"}), bodyLine},
        {"verify_otp", [](const QString &) { return AccountApi().verifyCode(code, token); },
         "/verify_otp", true, true, R"({"otp":"48213"})", false, "", none, S({" 200 %B"}), bodyLine},
        {"get_version", [](const QString &) { return AccountApi().getVersion(token); },
         "/get_version", true, true, "", true, "Failed : ", none, responseBodyIs, none},
        {"get_user_apps", [](const QString &) { return PublisherApi().applicationPage(2, token); },
         "/get_user_apps", true, true, R"({"count":"30","page":"2"})", true, "Failed to fetch data: ", none, none, none},
        {"add_app", [](const QString &b) { return PublisherApi(b).addApplication(QStringLiteral("Word game"), QStringLiteral("My App"), QStringLiteral("https://store.test/app"), QStringLiteral("android"), token); },
         "/add_app", true, true, R"({"name":"My App","description":"Word game","url":"https://store.test/app","platform":"android"})", true, "Failed to add App: ", none, bodyLine, none},
        {"edit_app", [](const QString &b) { return PublisherApi(b).editApplication(QStringLiteral("Word game"), 7, QStringLiteral("My App"), QStringLiteral("https://store.test/app"), QStringLiteral("ios"), token); },
         "/edit_app", true, true, R"({"app_id":"7","name":"My App","description":"Word game","url":"https://store.test/app","platform":"ios"})", true, "Failed to add App: ", S({"edit app"}), bodyLine, none},
        {"provide_txt", [](const QString &b) { return PublisherApi(b).provideAdsTxt(7, token, QStringLiteral("https://blog.test/app-ads.txt")); },
         "/provide_txt", true, true, R"({"txt_url":"https://blog.test/app-ads.txt","app_id":"7"})", true, "Failed to provide txt: ", S({"https://blog.test/app-ads.txt", "provide txt"}), bodyLine, none},
        {"complete_profile", [](const QString &b) { return AccountApi(b).completeProfile(QStringLiteral("Ali Rezaei"), QStringLiteral("09121112222"), QStringLiteral("@ali"), token); },
         "/complete_profile", true, true, R"({"full_name":"Ali Rezaei","secondary_phone":"09121112222","telegram_id":"@ali"})", true, "Failed to provide txt: ", none, bodyLine, none},
        {"add_wallet", [](const QString &b) { return AccountApi(b).addWallet(6037991234567890, QStringLiteral("Ali Rezaei"), token, QStringLiteral("TX9walletAddr")); },
         "/add_wallet", true, true, walletBody, true, "Failed to provide txt: ", none, bodyLine, none},
        {"edit_wallet", [](const QString &b) { return AccountApi(b).editWallet(6037991234567890, QStringLiteral("Ali Rezaei"), token, QStringLiteral("TX9walletAddr"), 9); },
         "/edit_wallet", true, true, walletBody.chopped(1) + R"(,"wallet_id":"9"})", true, "Failed to provide txt: ", none, bodyLine, none},
        {"get_total_earning", [](const QString &b) { return PublisherApi(b).totalEarning(7, token); },
         "/get_total_earning", true, true, R"({"app_id":7})", true, "Failed to provide txt: ", S({"7"}), S({"total earngins:  %B"}), none},
        {"get_app_statistics", [](const QString &) { return PublisherApi().appStatistics(7, token); },
         "/get_app_statistics", true, true, R"({"app_id":"7"})", true, "Failed to signup: ", none, none, none},
        {"create_adunit", [](const QString &b) { return PublisherApi(b).createAdUnit(QStringLiteral("Banner one"), QStringLiteral("BANNER"), 7, token); },
         "/create_adunit", true, true, R"({"app_id":"7","type":"BANNER","name":"Banner one"})", true, "Failed to delete AdUnit: ", none, bodyLine, statusLines},
        {"delete_adunit", [](const QString &b) { return PublisherApi(b).deleteAdUnit(12, token); },
         "/delete_adunit", true, true, R"({"adunit_id":12})", true, "Failed to add App: ", S({"12"}), bodyLine, none},
        {"get_all_apps", [](const QString &) { return AdminApi().applicationPage(2, token); },
         "/get_all_apps", true, true, R"({"count":"30","page":"2"})", true, "Failed to signup: ", none, responseBodyIs, none},
        {"change_app_status", [](const QString &) { return AdminApi().changeApplicationStatus(5, QStringLiteral("Blurry icon"), QStringLiteral("admin_reject_init"), token); },
         "/change_app_status", true, true, R"({"app_id":"5","status":"admin_reject_init","rejection_reason":"Blurry icon"})", true, "Failed to signup: ", S({"app status : admin_reject_init"}), bodyLine, none},
        {"set_app_thumbnail", [](const QString &) { return AdminApi().setThumbnail(5, QStringLiteral("https://store.test/icon.png"), token); },
         "/set_app_thumbnail", true, true, R"({"thumbnail":"https://store.test/icon.png","app_id":"5"})", true, "Failed to signup: ", none, bodyLine, none},
        {"set_app_screenshots", [](const QString &) { return AdminApi().setScreenshots(5, {QStringLiteral("a.png"), QStringLiteral("b.png"), QStringLiteral("c.png")}, token); },
         "/set_app_screenshots", true, true, R"({"screenshots":["a.png","b.png","c.png"],"app_id":5})", true, "Failed to set screenshots: ", none, S({"screen Shot", "%B"}), S({"screen Shot"})},
        {"set_txt_content", [](const QString &) { return AdminApi().setAdsTxtContent(5, QStringLiteral("store.test, pub-1, DIRECT"), token); },
         "/set_txt_content", true, true, R"({"txt_content":"store.test, pub-1, DIRECT","app_id":"5"})", true, "Failed to signup: ", S({"store.test, pub-1, DIRECT"}), bodyLine, none},
        {"set_admob_id", [](const QString &) { return AdminApi().setAdmobId(1234567890, 5, token); },
         "/set_admob_id", true, true, R"({"app_id":"5","admob_id":"1234567890"})", true, "Failed to signup: ", S({"set admob id  1234567890"}), none, none},
        {"set_adunit_token", [](const QString &b) { return AdminApi(b).setAdUnitToken(12, QStringLiteral("ca-app-pub-1/2"), token); },
         "/set_adunit_token", true, true, R"({"adunit_id":12,"token":"ca-app-pub-1/2"})", true, "Failed to delete AdUnit: ", none, bodyLine, statusLines},
        {"hard_delete_adunit", [](const QString &b) { return AdminApi(b).hardDeleteAdUnit(12, token); },
         "/hard_delete_adunit", true, true, R"({"adunit_id":12})", true, "Failed to delete AdUnit: ", S({"12"}), bodyLine, statusLines},
        {"get_panels", [](const QString &) { return AdminApi().getPanels(token); },
         "/get_panels", true, true, "", true, "Failed to signup: ", none, responseBodyIs, none},
        {"add_panel", [](const QString &) { return AdminApi().addPanel(QStringLiteral("Panel A"), token); },
         "/add_panel", true, true, addPanelBody, true, "Failed to verify OTP: ", none, bodyLine, none},
        {"update_report", [](const QString &) { return AdminApi().updateReport(3, token); },
         "/update_report", true, true, R"({"panel_id":3})", true, "Failed : ", none, responseBodyIs, none},
        {"get_admob_auth_url", [](const QString &) { return AdminApi().panelAuthUrl(3, token); },
         "/get_admob_auth_url", true, true, R"({"panel_id":3})", true, "Failed : ", none, responseBodyIs, none},
        {"set_version", [](const QString &) { return AdminApi().setVersion(token, QStringLiteral("1.2.0")); },
         "/set_version", true, true, R"({"version":"1.2.0"})", true, "Failed : ", none, responseBodyIs, none},
    };
    return table;
}

// Replaces "%B" first and "%S" second in each template line. For example, "Response status: %S"
// with status 201 becomes "Response status: 201". Lines with neither marker pass through
// unchanged.
QStringList expand(const QStringList &lines, const QString &body, int status)
{
    QStringList out;
    // The loop variable is taken by value because QString::replace edits in place, and the
    // templates in the table must stay intact for later rows.
    for (QString l : lines)
        out.append(l.replace(QLatin1String("%B"), body).replace(QLatin1String("%S"), QString::number(status)));
    return out;
}

// The headers the endpoint chose, without those the HTTP stack adds for the transfer itself.
QStringList applicationHeaders(const FakeBackend::Request &request)
{
    // Lower-case names of headers added by the HTTP stack. The incoming name is lowered before the
    // lookup, so the match ignores case.
    static const QList<QByteArray> transport = {"host", "content-length", "connection", "accept-encoding",
                                                "accept-language", "user-agent"};
    QStringList out;
    // Each remaining header becomes "name: value" with the name lower-cased and the value kept as
    // received.
    for (const auto &[name, value] : request.headers) {
        if (!transport.contains(name.toLower()))
            out.append(QString::fromLatin1(name.toLower() + ": " + value));
    }
    // Sorting makes the comparison independent of header order. The expected list is built with
    // authorization before content-type, which is already sorted order.
    out.sort();
    return out;
}

} // namespace

// Data-driven over rows(): one pass per endpoint for the request shape and one for status
// handling. It also has two single checks, one for the OAuth precondition and one for secrets in
// console output.
class EndpointsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sendsExactRequest_data();
    void sendsExactRequest();
    // Reuses the same table, so every endpoint also goes through the status checks.
    void acceptsOnlyItsStatuses_data() { sendsExactRequest_data(); }
    void acceptsOnlyItsStatuses();
    void addPanelNeedsOAuthConfiguration();
    void consoleNeverShowsSecrets();
};

void EndpointsTest::sendsExactRequest_data()
{
    QTest::addColumn<int>("row");
    // Each data row is tagged with the endpoint's name and carries only its index.
    for (size_t i = 0; i < rows().size(); ++i)
        QTest::newRow(rows()[i].name) << int(i);
}

void EndpointsTest::sendsExactRequest()
{
    QFETCH(int, row);
    const Row &r = rows()[size_t(row)];
    // A fresh backend and settings for each row, so the recorded requests start empty. The
    // previous settings come back when ScopedTestSettings is destroyed.
    FakeBackend backend;
    ScopedTestSettings settings(backend.baseUrl());
    const FakeBackend::Reply reply = FakeBackend::envelope(200, "done");
    backend.on(r.path, reply);

    // Capture starts after setup, so only lines written by the request itself are compared.
    Console::Capture console;
    const RequestOutcome out = runRequest(r.call(backend.baseUrl()));
    // On failure, the message shows the RequestFailure text if there is one, otherwise the text of
    // the other exception.
    QVERIFY2(out.value, out.failure ? qPrintable(out.failure->text()) : qPrintable(out.otherError));
    QCOMPARE(QString::fromStdString((*out.value)["msg"].get<std::string>()), QStringLiteral("done"));

    // Exactly one request must reach the backend, and every endpoint must use POST.
    QCOMPARE(backend.requests().size(), 1);
    const FakeBackend::Request request = backend.requests().first();
    QCOMPARE(request.method, QStringLiteral("POST"));
    QCOMPARE(request.path, r.path);
    QStringList expectedHeaders;
    if (r.authorization)
        expectedHeaders << QStringLiteral("authorization: Bearer ") + token;
    // A text body names its encoding; a bodiless request keeps the bare type.
    if (r.contentType)
        expectedHeaders << (r.body.isEmpty() ? QStringLiteral("content-type: application/json")
                                             : QStringLiteral("content-type: application/json; charset=utf-8"));
    QCOMPARE(applicationHeaders(request), expectedHeaders);
    QByteArray body = r.body;
    body.replace("%BASE", backend.baseUrl().toUtf8());
    QCOMPARE(request.body, body);

    // Expected lines are the row's "before" lines followed by onSuccess, expanded with the raw
    // reply body and status 200.
    QCOMPARE(console.lines(), r.before + expand(r.onSuccess, QString::fromUtf8(reply.body), 200));
}

void EndpointsTest::acceptsOnlyItsStatuses()
{
    QFETCH(int, row);
    const Row &r = rows()[size_t(row)];
    FakeBackend backend;
    ScopedTestSettings settings(backend.baseUrl());
    // A reply with HTTP status 201, the status the refusing rows must report.
    const FakeBackend::Reply created = FakeBackend::envelope(200, "made", 201);
    FakeBackend::Reply oops;
    oops.status = 500;
    oops.body = "oops";
    oops.contentType = "text/plain";
    // The test expects the first call to receive the 201 reply and the second call the 500 reply
    // with a plain-text body.
    backend.onceOn(r.path, created);
    backend.onceOn(r.path, oops);
    // An empty prefix selects the fixed user-data message. For example, status 201 gives "Error
    // fetching user data: Failed to load user data. Status code: 201", and the body is not
    // included.
    const auto statusFailure = [&](int status, const QString &body) {
        return r.prefix.isEmpty()
            ? QStringLiteral("Error fetching user data: Failed to load user data. Status code: %1").arg(status)
            : QStringLiteral("Error occurred: ") + r.prefix + QString::number(status) + QStringLiteral(", ") + body;
    };

    Console::Capture console;
    RequestOutcome out = runRequest(r.call(backend.baseUrl()));
    const QString createdBody = QString::fromUtf8(created.body);
    // A 201 reply either succeeds or fails as a status failure; no third outcome is accepted.
    if (r.accepts201) {
        QVERIFY2(out.value, out.failure ? qPrintable(out.failure->text()) : qPrintable(out.otherError));
        QCOMPARE(console.lines(), r.before + expand(r.onSuccess, createdBody, 201));
    } else {
        QVERIFY(out.failure);
        QCOMPARE(out.failure->kind(), RequestFailure::Kind::Status);
        QCOMPARE(out.failure->status(), 201);
        QCOMPARE(out.failure->text(), statusFailure(201, createdBody));
        QCOMPARE(console.lines(), r.before + expand(r.onFailure, createdBody, 201));
    }

    // Cleared so that the second run's lines are compared on their own.
    console.clear();
    out = runRequest(r.call(backend.baseUrl()));
    QVERIFY(out.failure);
    QCOMPARE(out.failure->kind(), RequestFailure::Kind::Status);
    QCOMPARE(out.failure->text(), statusFailure(500, QStringLiteral("oops")));
    // Every row must refuse 500, and the same "before" lines precede its failure lines.
    QCOMPARE(console.lines(), r.before + expand(r.onFailure, QStringLiteral("oops"), 500));
}

void EndpointsTest::addPanelNeedsOAuthConfiguration()
{
    FakeBackend backend;
    ScopedTestSettings scoped(backend.baseUrl());
    // Changed after ScopedTestSettings has saved the previous settings, so its destructor still
    // restores them.
    Settings s = Settings::current();
    s.oauth.clientSecret.clear();
    Settings::setCurrent(s);
    backend.on(QStringLiteral("/add_panel"), FakeBackend::envelope(200, "done"));

    Console::Capture console;
    // Without a client secret, the call must fail as NotSent, mention the OAuth client
    // configuration, send nothing and write exactly one console line.
    const RequestOutcome out = runRequest(AdminApi().addPanel(QStringLiteral("Panel A"), token));
    QVERIFY(out.failure);
    QCOMPARE(out.failure->kind(), RequestFailure::Kind::NotSent);
    QVERIFY(out.failure->text().contains(QLatin1String("OAuth client configuration")));
    QVERIFY(backend.requests().isEmpty());
    QCOMPARE(console.lines().size(), 1);
}

// Replies that carry every secret the client handles: none may reach a console line, whatever
// the endpoint prints and whichever way the request ends.
void EndpointsTest::consoleNeverShowsSecrets()
{
    FakeBackend backend;
    ScopedTestSettings settings(backend.baseUrl());
    // A panel carrying an access token, a refresh token and the client secret, returned in every
    // reply below.
    Json panel = Json::object();
    panel["name"] = "Panel A";
    panel["tokens"] = Json{{"access_token", "ya29-ACCESS"}, {"refresh_token", "1//REFRESH"}};
    panel["secret"] = Json{{"client_secret", "planted-client-secret"}};
    // Every value that must never appear in console output, whether it comes from the call's
    // arguments or from a reply.
    const QStringList secrets = {token, password, QString::number(code), QStringLiteral("ya29-ACCESS"),
                                 QStringLiteral("1//REFRESH"), QStringLiteral("planted-client-secret")};
    Console::Capture console;
    // For each row, the test sends three requests: msg as an object, msg as JSON text, then a 401
    // reply that must fail.
    for (const Row &r : rows()) {
        Json msg = Json{{"panels", Json::array({panel})}};
        // Login and sign-up answer with the token, get_user with the password; they print no success body.
        if (r.onSuccess.isEmpty())
            msg.update(Json{{"token", token.toStdString()}, {"password", password.toStdString()}});
        // The message as an object and as the JSON text of one, which the envelope reads alike.
        for (const Json &m : {msg, Json(msg.dump())}) {
            // Each reply is queued just before its own request is made.
            backend.onceOn(r.path, FakeBackend::json(Json{{"code", 200}, {"msg", m}}));
            QVERIFY(runRequest(r.call(backend.baseUrl())).value);
        }
        backend.onceOn(r.path, FakeBackend::json(Json{{"code", 401}, {"msg", Json{{"panels", Json::array({panel})}}}}, 401));
        QVERIFY(runRequest(r.call(backend.baseUrl())).failure);
    }
    // Guards against an empty capture, which would let the secrets check pass trivially.
    QVERIFY(!console.lines().isEmpty());
    for (const QString &line : console.lines()) {
        for (const QString &secret : secrets)
            QVERIFY2(!line.contains(secret), qPrintable(QStringLiteral("%1 in: %2").arg(secret, line)));
    }
    // The access token must appear as "***" in at least one line, so the body was printed with the
    // value masked rather than left out.
    QVERIFY(console.lines().join(u'\n').contains(QLatin1String("\"access_token\":\"***\"")));
}

QUILLET_TEST(EndpointsTest)
#include "EndpointsTest.moc"

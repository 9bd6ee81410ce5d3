// Record readers, lists of records and the small helpers over stored JSON.
#include <QTest>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "ApiTestSupport.h"
#include "TestRegistry.h"
#include "api/records/AdUnit.h"
#include "api/records/NetworkAdUnit.h"
#include "api/records/AdminApplication.h"
#include "api/records/ApplicationOwner.h"
#include "api/records/Panel.h"
#include "api/records/NetworkApplication.h"
#include "api/records/Application.h"
#include "api/BackendImageUrl.h"
#include "api/records/Wallet.h"
#include "api/RecordTypeError.h"
#include "api/records/PanelTokens.h"
#include "api/records/UserRecord.h"
#include "api/LocalHour.h"
#include "common/Clock.h"
#include "common/Console.h"

// Each slot covers one area of record reading. readersCheckMembers is driven by rows from
// readersCheckMembers_data, and the other slots read hand-built JSON and compare every member they
// check.
class RecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Builds its rows from the readers() table: one unchanged "valid" row per reader, followed by
    // one row per single-member mutation.
    void readersCheckMembers_data();
    void readersCheckMembers();
    void readersKeepDefaults();
    void panelTimeIsLocalUpdatedAt();
    void walletPropertyByExactName();
    void applicationListReadsEveryMember();
    void listFailsOnAnyBadElement();
    void adminListKeepsEachTextFileValue();
    void adUnitAndAdmobRecords();
    void imageAddresses();
    void currentDateAndHour();
};

namespace {

// Pairs the smallest object a record reader must accept with a callable that runs that reader, so
// one data-driven test can exercise every record type in the same way.
struct Reader
{
    // Each mutation row starts from a copy of this object and changes exactly one member, so any
    // type error can come only from that member.
    Json valid;
    // Calls the record's fromJson and drops the result. The only observable outcome is whether a
    // RecordTypeError is thrown.
    std::function<void(const Json &)> read;
};

// The map is built once, as a function-local static, on the first call. Its keys are the record
// names the data rows use, and at() throws std::out_of_range on a misspelled row name, so such a
// row fails instead of silently testing nothing.
const std::map<QString, Reader> &readers()
{
    // An empty Json::object() as the valid value (UserInformation, AdUnitMainExtractor,
    // AdmobApplicationData) means the test expects that reader to accept an object with no members
    // at all.
    static const std::map<QString, Reader> map = {
        {"UserInformation", {Json::object(), [](const Json &j) { UserRecord::fromJson(j); }}},
        {"ApplicationData",
         {R"({"platform":"android","status":"pending_init","id":7,"user_id":3,"name":"My App","description":"d",
              "url":"https://store.test/a","created_at":1,"last_status_change":2})"_json,
          [](const Json &j) { Application::fromJson(j); }}},
        {"AdminApplicationData",
         {R"({"status":"pending_init","_id":"a1","id":7,"name":"My App","description":"d","url":"https://store.test/a",
              "created_at":1,"last_status_change":2,"platform":"ios"})"_json,
          [](const Json &j) { AdminApplication::fromJson(j); }}},
        {"AdminUserId", {R"({"_id":"u1","created_at":1})"_json, [](const Json &j) { ApplicationOwner::fromJson(j); }}},
        {"AdUnitExtractor", {R"({"_id":"u1"})"_json, [](const Json &j) { AdUnit::fromJson(j); }}},
        {"AdUnitMainExtractor", {Json::object(), [](const Json &j) { NetworkAdUnit::fromJson(j); }}},
        {"AdmobApplicationData", {Json::object(), [](const Json &j) { NetworkApplication::fromJson(j); }}},
        {"AdmobAccountExtractor",
         {R"({"_id":"p1","id":3,"name":"Panel","authorized":true,"updated_at":1700000000,"created_at":1600000000})"_json,
          [](const Json &j) { Panel::fromJson(j); }}},
        {"Tokens", {R"({"access_token":"a","scope":"s","token_type":"Bearer","expiry_date":1})"_json,
                    [](const Json &j) { PanelTokens::fromJson(j); }}},
        {"PaymentMethod",
         {R"({"id":1,"name":"n","type":"BANK","is_current_payment_method":true,
              "properties":[{"name":"card","value":"1","type":"STRING","_id":"x"}]})"_json,
          [](const Json &j) { Wallet::fromJson(j); }}},
        {"Property", {R"({"name":"card","value":"1","type":"STRING","_id":"x"})"_json,
                      [](const Json &j) { WalletProperty::fromJson(j); }}},
    };
    return map;
}

// Builds a readable ApplicationData object from the table's valid one, with its own id, status and
// name. For example, application(8, "admin_approved") yields name "App 8".
Json application(int id, const char *status, const Json &extra = Json::object())
{
    Json a = readers().at("ApplicationData").valid;
    a["id"] = id;
    a["status"] = status;
    a["name"] = "App " + std::to_string(id);
    // update() runs last, so members in extra replace same-named ones, including id, status and
    // name.
    a.update(extra);
    return a;
}

// Turns a stored JSON member back into its compact text, so raw members such as adunits can be
// compared as strings.
QString text(const Json &value)
{
    return QString::fromStdString(value.dump());
}

} // namespace


void RecordsTest::readersCheckMembers_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("value");   // JSON, or "-" to remove the member
    QTest::addColumn<QString>("failsOn"); // "" when reading succeeds
    // Names each row "record.member=value", for example "ApplicationData.id=7.5", so a failing row
    // is identifiable in the test output.
    const auto row = [](const char *record, const char *member, const char *value, const char *failsOn) {
        QTest::addRow("%s.%s=%s", record, member, value) << record << member << value << failsOn;
    };
    // The unmutated valid object must read without error. Its empty member leaves the JSON
    // unchanged in readersCheckMembers.
    for (const auto &[name, reader] : readers())
        QTest::addRow("%s valid", qPrintable(name)) << name << QString() << QString() << QString();

    // In each mutation row the last column is the member the error must name. An empty last column
    // means the mutated value must still be accepted.
    row("UserInformation", "wallets", R"("none")", "wallets");
    row("UserInformation", "wallets", "[1]", "wallets");
    row("UserInformation", "verified", R"("true")", "verified");
    row("UserInformation", "createdAt", R"("x")", "createdAt");
    row("UserInformation", "password", "5", "password");
    row("UserInformation", "id", R"("1")", "id");
    // A null email is accepted. readersKeepDefaults shows that a missing email stays unset.
    row("UserInformation", "email", "null", "");
    row("ApplicationData", "status", "-", "status");
    row("ApplicationData", "name", "null", "name");
    row("ApplicationData", "user_id", "-", "user_id");
    // 7.5 in an integer member is a type error, not a rounded or truncated id.
    row("ApplicationData", "id", "7.5", "id");
    row("ApplicationData", "created_at", R"("1")", "created_at");
    row("ApplicationData", "adunits", "[1]", "adunits");
    row("ApplicationData", "admob_data", "[]", "admob_data");
    row("ApplicationData", "screenshots", "[1]", "screenshots");
    row("ApplicationData", "screenshots", "null", "");
    row("ApplicationData", "is_accepted", R"("yes")", "is_accepted");
    row("ApplicationData", "txt_url", "5", "txt_url");
    row("ApplicationData", "thumbnail", "null", "");
    row("AdminApplicationData", "_id", "5", "_id");
    row("AdminApplicationData", "platform", "-", "platform");
    row("AdminApplicationData", "rejection_reason", "1", "rejection_reason");
    // user_id on an admin application can be a plain string. When it is an object, it is read as a
    // nested owner record, so errors name the inner member ("_id", "wallets") rather than
    // "user_id".
    row("AdminApplicationData", "user_id", R"("u1")", "");
    row("AdminApplicationData", "user_id", "{}", "_id");
    row("AdminApplicationData", "user_id", R"({"_id":"u","created_at":1,"wallets":"no"})", "wallets");
    row("AdminUserId", "verified", "1", "verified");
    row("AdUnitExtractor", "_id", "-", "_id");
    row("AdUnitExtractor", "id", R"("1")", "id");
    row("AdUnitExtractor", "is_deleted", "1", "is_deleted");
    row("AdUnitMainExtractor", "adFormat", "1", "adFormat");
    row("AdmobApplicationData", "manualAppInfo", R"("x")", "manualAppInfo");
    row("AdmobAccountExtractor", "authorized", "-", "authorized");
    // tokens "none" is accepted and reads as absent. An empty object, however, is read as real
    // tokens and fails on its missing access_token.
    row("AdmobAccountExtractor", "tokens", R"("none")", "");
    row("AdmobAccountExtractor", "tokens", "{}", "access_token");
    // The largest signed 64-bit integer is refused for updated_at, and the error names that
    // member.
    row("AdmobAccountExtractor", "updated_at", "9223372036854775807", "updated_at");
    row("AdmobAccountExtractor", "created_at", "-", "created_at");
    // refresh_token may be missing without error, unlike expiry_date in the next row, which must
    // have the right type.
    row("Tokens", "refresh_token", "-", "");
    row("Tokens", "expiry_date", R"("1")", "expiry_date");
    // A bad element inside properties is reported by its own member ("value"), not by the list
    // that holds it.
    row("PaymentMethod", "properties", R"([{"name":"card"}])", "value");
    row("PaymentMethod", "is_current_payment_method", "-", "is_current_payment_method");
    row("Property", "_id", "-", "_id");
}

// Copies the valid object and applies the row's change: "-" erases the member, any other value is
// parsed and stored, and an empty member changes nothing. Reading must then succeed exactly when
// failsOn is empty. Any exception other than RecordTypeError escapes and fails the row.
void RecordsTest::readersCheckMembers()
{
    QFETCH(QString, record);
    QFETCH(QString, member);
    QFETCH(QString, value);
    QFETCH(QString, failsOn);
    const Reader &reader = readers().at(record);
    Json json = reader.valid;
    if (value == QLatin1String("-"))
        json.erase(member.toStdString());
    else if (!member.isEmpty())
        json[member.toStdString()] = Json::parse(value.toStdString());
    try {
        reader.read(json);
        // Reaching this line means reading succeeded, which is only correct for rows that expect
        // no error.
        QVERIFY2(failsOn.isEmpty(), "read without a type error");
    } catch (const RecordTypeError &e) {
        QVERIFY2(!failsOn.isEmpty(), e.what());
        QCOMPARE(e.member(), failsOn);
        // The message must quote the member. For example, failsOn "id" requires "\"id\"" somewhere
        // in text().
        QVERIFY(e.text().contains(QLatin1Char('"') + failsOn + QLatin1Char('"')));
    }
    // Anything but an object is no record at all.
    QVERIFY_THROWS_EXCEPTION(RecordTypeError, reader.read(Json::array()));
}

// Members absent from the JSON take fixed defaults. The checks show which defaults are empty
// values and which are unset optionals.
void RecordsTest::readersKeepDefaults()
{
    const UserRecord user = UserRecord::fromJson(R"({"username":"alice","password":"x"})"_json);
    QCOMPARE(user.username, QStringLiteral("alice"));
    QCOMPARE(user.verified, false);
    QCOMPARE(user.is_admin, false);
    // A missing wallets member yields an empty JSON array rather than nothing.
    QVERIFY(user.wallets->is_array() && user.wallets->empty());
    QVERIFY(!user.email);

    const Application app = Application::fromJson(application(7, "pending_init"));
    // thumbnail and txt_content default to empty strings, while txt_url, rejection_reason and
    // screenshots stay unset.
    QCOMPARE(app.thumbnail, QString(""));
    QCOMPARE(app.txt_content, QString(""));
    QVERIFY(!app.txt_url && !app.rejection_reason && !app.screenshots);
    QVERIFY(app.adunits->is_array() && app.adunits->empty());
    QVERIFY(app.admob_data->is_object() && app.admob_data->empty());

    // The literal tokens value "none" reads as no tokens at all.
    const Panel noTokens = Panel::fromJson(
        R"({"_id":"p1","id":3,"name":"Panel","tokens":"none","authorized":false,"updated_at":0,"created_at":0})"_json);
    QVERIFY(!noTokens.tokens.present);
}

// Two panels that differ in id, created_at and updated_at (3600 s apart) must come back in input
// order, with updated_at converted to local time.
void RecordsTest::panelTimeIsLocalUpdatedAt()
{
    Json a = readers().at("AdmobAccountExtractor").valid;
    a["tokens"] = R"({"access_token":"a","scope":"s","token_type":"Bearer","expiry_date":1})"_json;
    Json b = a;
    b["id"] = 4;
    b["created_at"] = 5;
    b["updated_at"] = 1700003600;
    const QList<Panel> panels = Panel::listFrom(Json::array({a, b}));
    QCOMPARE(panels.size(), 2);
    QCOMPARE(panels.at(0).updated_at, QDateTime::fromSecsSinceEpoch(1700000000, Qt::LocalTime));
    QCOMPARE(panels.at(1).updated_at, QDateTime::fromSecsSinceEpoch(1700003600, Qt::LocalTime));
    // QDateTime equality compares instants, so the equalities above would also pass for a UTC
    // value. The time spec is therefore checked separately.
    QCOMPARE(panels.first().updated_at.timeSpec(), Qt::LocalTime);
    QCOMPARE(panels.at(0).id, 3);
    QCOMPARE(panels.at(1).id, 4);
    QCOMPARE(panels.at(0).name, QStringLiteral("Panel"));
    QCOMPARE(panels.at(1).name, QStringLiteral("Panel"));
    QVERIFY(panels.at(0).authorized && panels.at(1).authorized);
    // A tokens object with all its required members reads as present.
    QVERIFY(panels.first().tokens.present);
}

// Property lookup matches names exactly. Among duplicate names, the first one wins ("6037", not
// "later"), and a missing name yields nothing.
void RecordsTest::walletPropertyByExactName()
{
    const Wallet wallet = Wallet::fromJson(R"({"id":1,"name":"n","type":"BANK","is_current_payment_method":true,
        "properties":[{"name":"CARD","value":"1","type":"STRING","_id":"x"},
                      {"name":"card","value":"6037","type":"STRING","_id":"y"},
                      {"name":"card","value":"later","type":"STRING","_id":"z"}]})"_json);
    QCOMPARE(wallet.getPropertyByName(QStringLiteral("card"))->value, QStringLiteral("6037"));
    QVERIFY(!wallet.getPropertyByName(QStringLiteral("wallet")));
    // A wallet with only upper-case names finds nothing for "card", so the lookup does no case
    // folding.
    const Wallet upper = Wallet::fromJson(R"({"id":1,"name":"n","type":"BANK","is_current_payment_method":true,
        "properties":[{"name":"CARD","value":"1","type":"STRING","_id":"x"},{"name":"WALLET","value":"2","type":"STRING","_id":"y"}]})"_json);
    QVERIFY(!upper.getPropertyByName(QStringLiteral("card")));
}

// The two applications differ in every optional member, so each field is checked both when set and
// when left at its default.
void RecordsTest::applicationListReadsEveryMember()
{
    const Json apps = Json::array(
        {application(7, "pending_init", R"({"screenshots":null,"thumbnail":"t.png","rejection_reason":"blurry",
                                            "adunits":[{"_id":"u1"}],"admob_data":{"appId":"ca-app-1"}})"_json),
         application(8, "admin_approved", R"({"screenshots":["a.png"],"txt_url":"https://blog.test/app-ads.txt",
                                             "txt_content":"line"})"_json)});
    // Kept to show, at the end of the test, that listFrom leaves its input unchanged.
    const Json before = apps;
    const QList<Application> p = Application::listFrom(apps);
    QCOMPARE(p.size(), 2);
    QCOMPARE(p.at(0).id, 7);
    QCOMPARE(p.at(1).id, 8);
    QCOMPARE(p.at(0).status, QStringLiteral("pending_init"));
    QCOMPARE(p.at(1).status, QStringLiteral("admin_approved"));
    QCOMPARE(p.at(0).name, QStringLiteral("App 7"));
    QCOMPARE(p.at(1).name, QStringLiteral("App 8"));
    for (const Application &a : p) {
        QCOMPARE(a.platform, QStringLiteral("android"));
        QCOMPARE(a.url, QStringLiteral("https://store.test/a"));
        QCOMPARE(a.description, QStringLiteral("d"));
    }
    QVERIFY(!p.at(0).txt_url);
    QCOMPARE(p.at(1).txt_url, QStringLiteral("https://blog.test/app-ads.txt"));
    QCOMPARE(p.at(0).txt_content, QString(""));
    QCOMPARE(p.at(1).txt_content, QStringLiteral("line"));
    QCOMPARE(p.at(0).rejection_reason, QStringLiteral("blurry"));
    QVERIFY(!p.at(1).rejection_reason);
    QCOMPARE(p.at(0).thumbnail, QStringLiteral("t.png"));
    QCOMPARE(p.at(1).thumbnail, QString(""));
    QVERIFY(!p.at(0).screenshots);
    QCOMPARE(p.at(1).screenshots, QStringList{QStringLiteral("a.png")});
    // adunits and admob_data are kept as raw JSON. When absent they dump as "[]" and "{}"
    // respectively.
    QCOMPARE(text(p.at(0).adunits), QStringLiteral(R"([{"_id":"u1"}])"));
    QCOMPARE(text(p.at(1).adunits), QStringLiteral("[]"));
    QCOMPARE(text(p.at(0).admob_data), QStringLiteral(R"({"appId":"ca-app-1"})"));
    QCOMPARE(text(p.at(1).admob_data), QStringLiteral("{}"));
    QVERIFY(apps == before);
    // A list that was never stored reads as empty.
    QVERIFY(Application::listFrom(Json()).isEmpty());
}

// Reading a list is all or nothing: the first element that fails to read aborts the whole list
// with RecordTypeError.
void RecordsTest::listFailsOnAnyBadElement()
{
    Json broken = application(9, "pending_init");
    broken.erase("status");
    // One element that does not read fails the whole list.
    QVERIFY_THROWS_EXCEPTION(RecordTypeError, Application::listFrom(Json::array({application(7, "pending_init"), broken})));
    // A string where a list is expected is an error, unlike the null Json() that the previous test
    // reads as an empty list.
    QVERIFY_THROWS_EXCEPTION(RecordTypeError, Application::listFrom(Json("not a list")));
}

// Three admin records, the middle one without txt_url and with a nested owner object. Each must
// keep its own text-file values, and the shared members must read the same for all three.
void RecordsTest::adminListKeepsEachTextFileValue()
{
    Json base = readers().at("AdminApplicationData").valid;
    Json a = base, b = base, c = base;
    a["id"] = 1;
    a["txt_url"] = "https://one.test/app-ads.txt";
    b["id"] = 2;
    // This record's user_id is a full owner object, so the nested reader also runs inside the
    // list.
    b["user_id"] = R"({"_id":"owner","created_at":1})"_json;
    c["id"] = 3;
    c["txt_url"] = "https://three.test/app-ads.txt";
    c["txt_content"] = "three";
    const QList<AdminApplication> p = AdminApplication::listFrom(Json::array({a, b, c}));
    QCOMPARE(p.size(), 3);
    // Each record keeps its own address: an application without one no longer shifts the others'.
    QCOMPARE(p.at(0).txt_url, QStringLiteral("https://one.test/app-ads.txt"));
    QVERIFY(!p.at(1).txt_url);
    QCOMPARE(p.at(2).txt_url, QStringLiteral("https://three.test/app-ads.txt"));
    QCOMPARE(p.at(0).txt_content, QString(""));
    QCOMPARE(p.at(1).txt_content, QString(""));
    QCOMPARE(p.at(2).txt_content, QStringLiteral("three"));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(p.at(i).id, i + 1);
        QCOMPARE(p.at(i).name, QStringLiteral("My App"));
        QCOMPARE(p.at(i).status, QStringLiteral("pending_init"));
        QCOMPARE(p.at(i).platform, QStringLiteral("ios"));
        QCOMPARE(p.at(i).description, QStringLiteral("d"));
        QCOMPARE(p.at(i).url, QStringLiteral("https://store.test/a"));
        QCOMPARE(text(p.at(i).adunits), QStringLiteral("[]"));
    }
}

// A unit with only _id reads with every other member unset. An empty ad-unit object reads with all
// members unset. Network application data is read from the admob_data an Application stored.
void RecordsTest::adUnitAndAdmobRecords()
{
    const QList<AdUnit> units = AdUnit::listFrom(
        R"([{"_id":"2024-01-01","id":12,"name":"Banner","type":"BANNER","token":"ca-app-pub-1/2","is_deleted":false},
            {"_id":"2024-02-01"}])"_json);
    QCOMPARE(units.size(), 2);
    QCOMPARE(units.at(0).id, 12);
    QVERIFY(!units.at(1).id);
    QCOMPARE(units.at(0).name, QStringLiteral("Banner"));
    QVERIFY(!units.at(1).name);
    QCOMPARE(units.at(0).type, QStringLiteral("BANNER"));
    QVERIFY(!units.at(1).type);
    QCOMPARE(units.at(0).token, QStringLiteral("ca-app-pub-1/2"));
    QVERIFY(!units.at(1).token);
    QCOMPARE(units.at(0).is_deleted, false);
    QVERIFY(!units.at(1).is_deleted);
    // _id values are kept as the exact text given.
    QCOMPARE(units.at(0)._id, QStringLiteral("2024-01-01"));
    QCOMPARE(units.at(1)._id, QStringLiteral("2024-02-01"));

    const QList<NetworkAdUnit> main = NetworkAdUnit::listFrom(R"([{"adUnitId":"u/1","displayName":"Top","adFormat":"BANNER"},{}])"_json);
    QCOMPARE(main.size(), 2);
    QCOMPARE(main.at(0).adUnitId, QStringLiteral("u/1"));
    QCOMPARE(main.at(0).displayName, QStringLiteral("Top"));
    QCOMPARE(main.at(0).adFormat, QStringLiteral("BANNER"));
    QVERIFY(!main.at(1).adUnitId && !main.at(1).displayName && !main.at(1).adFormat);

    const QList<Application> apps = Application::listFrom(Json::array(
        {application(7, "admob_approved",
                     R"({"admob_data":{"appId":"ca-app-1","platform":"ANDROID","appApprovalState":"APPROVED",
                                       "manualAppInfo":{"displayName":"x"}}})"_json),
         application(8, "pending_init")}));
    // admob_data of an admob_approved application carries the network fields. manualAppInfo must
    // be an object, as readersCheckMembers requires.
    const NetworkApplication approved = NetworkApplication::fromJson(apps.at(0).admob_data);
    QCOMPARE(approved.appId, QStringLiteral("ca-app-1"));
    QCOMPARE(approved.platform, QStringLiteral("ANDROID"));
    QCOMPARE(approved.appApprovalState, QStringLiteral("APPROVED"));
    // An application whose admob_data was absent stores an empty object, which reads with every
    // network field unset.
    const NetworkApplication none = NetworkApplication::fromJson(apps.at(1).admob_data);
    QVERIFY(!none.appId && !none.platform && !none.appApprovalState);
}

// Image names are joined to the configured base URL under "/files/images/". An empty name gives an
// empty string, not a bare prefix, and list order is kept.
void RecordsTest::imageAddresses()
{
    ScopedTestSettings settings(QStringLiteral("http://127.0.0.1:8080"));
    QCOMPARE(BackendImageUrl::addThumbNail(QString()), QString(""));
    QCOMPARE(BackendImageUrl::addThumbNail(QStringLiteral("icon.png")),
             QStringLiteral("http://127.0.0.1:8080/files/images/icon.png"));
    QCOMPARE(BackendImageUrl::addScreenShot({}), QStringList());
    QCOMPARE(BackendImageUrl::addScreenShot({QStringLiteral("a.png"), QStringLiteral("b.png")}),
             QStringList({"http://127.0.0.1:8080/files/images/a.png", "http://127.0.0.1:8080/files/images/b.png"}));
}

// A ManualClock installed through ScopedClock makes the date text (yyyyMMdd, e.g. 20260109 for 9
// January) and the hour deterministic. Each of these four calls also writes a console line,
// captured in call order.
void RecordsTest::currentDateAndHour()
{
    ManualClock clock(QDateTime(QDate(2026, 1, 9), QTime(7, 5), Qt::LocalTime));
    ScopedClock scoped(clock);
    Console::Capture console;
    QCOMPARE(LocalHour::currentDateAsString(), QStringLiteral("20260109"));
    QCOMPARE(LocalHour::currentHour(), 7);
    // Moving the same clock changes what the next calls see, with no need to reinstall it.
    clock.set(QDateTime(QDate(2026, 12, 31), QTime(23, 59), Qt::LocalTime));
    QCOMPARE(LocalHour::currentDateAsString(), QStringLiteral("20261231"));
    QCOMPARE(LocalHour::currentHour(), 23);
    QCOMPARE(console.lines(), QStringList({"Current date as string: 20260109", "Current hour: 7",
                                           "Current date as string: 20261231", "Current hour: 23"}));
}

QUILLET_TEST(RecordsTest)
#include "RecordsTest.moc"

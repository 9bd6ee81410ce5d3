// Record readers, projections and the small helpers over stored JSON.
#include <QTest>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "ApiTestSupport.h"
#include "TestRegistry.h"
#include "api/AdUnit.h"
#include "api/NetworkAdUnit.h"
#include "api/NetworkAdUnitColumns.h"
#include "api/AdUnitColumns.h"
#include "api/AdminApplication.h"
#include "api/AdminApplicationColumns.h"
#include "api/ApplicationOwner.h"
#include "api/Panel.h"
#include "api/PanelColumns.h"
#include "api/NetworkApplication.h"
#include "api/NetworkApplicationColumns.h"
#include "api/Application.h"
#include "api/ApplicationColumns.h"
#include "api/BackendImageUrl.h"
#include "api/Wallet.h"
#include "api/RecordTypeError.h"
#include "api/PanelTokens.h"
#include "api/UserRecord.h"
#include "api/LocalHour.h"
#include "common/Clock.h"
#include "common/Console.h"

class RecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readersCheckMembers_data();
    void readersCheckMembers();
    void readersKeepDefaults();
    void panelTimeIsLocalUpdatedAt();
    void walletPropertyByExactName();
    void applicationProjections();
    void projectionFailsOnAnyBadElement();
    void adminProjectionsDropAbsentTextFileValues();
    void adUnitAndAdmobProjections();
    void imageAddresses();
    void currentDateAndHour();
};

namespace {

struct Reader
{
    Json valid;
    std::function<void(const Json &)> read;
};

const std::map<QString, Reader> &readers()
{
    static const std::map<QString, Reader> map = {
        {"UserInformation", {Json::object(), [](const Json &j) { UserRecord::fromMap(j); }}},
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

Json application(int id, const char *status, const Json &extra = Json::object())
{
    Json a = readers().at("ApplicationData").valid;
    a["id"] = id;
    a["status"] = status;
    a["name"] = "App " + std::to_string(id);
    a.update(extra);
    return a;
}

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
    const auto row = [](const char *record, const char *member, const char *value, const char *failsOn) {
        QTest::addRow("%s.%s=%s", record, member, value) << record << member << value << failsOn;
    };
    for (const auto &[name, reader] : readers())
        QTest::addRow("%s valid", qPrintable(name)) << name << QString() << QString() << QString();

    row("UserInformation", "wallets", R"("none")", "wallets");
    row("UserInformation", "wallets", "[1]", "wallets");
    row("UserInformation", "verified", R"("true")", "verified");
    row("UserInformation", "createdAt", R"("x")", "createdAt");
    row("UserInformation", "password", "5", "password");
    row("UserInformation", "id", R"("1")", "id");
    row("UserInformation", "email", "null", "");
    row("ApplicationData", "status", "-", "status");
    row("ApplicationData", "name", "null", "name");
    row("ApplicationData", "user_id", "-", "user_id");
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
    row("AdmobAccountExtractor", "tokens", R"("none")", "");
    row("AdmobAccountExtractor", "tokens", "{}", "access_token");
    row("AdmobAccountExtractor", "updated_at", "9223372036854775807", "updated_at");
    row("AdmobAccountExtractor", "created_at", "-", "created_at");
    row("Tokens", "refresh_token", "-", "");
    row("Tokens", "expiry_date", R"("1")", "expiry_date");
    row("PaymentMethod", "properties", R"([{"name":"card"}])", "value");
    row("PaymentMethod", "is_current_payment_method", "-", "is_current_payment_method");
    row("Property", "_id", "-", "_id");
}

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
        QVERIFY2(failsOn.isEmpty(), "read without a type error");
    } catch (const RecordTypeError &e) {
        QVERIFY2(!failsOn.isEmpty(), e.what());
        QCOMPARE(e.member(), failsOn);
        QVERIFY(e.text().contains(QLatin1Char('"') + failsOn + QLatin1Char('"')));
    }
    // Anything but an object is no record at all.
    QVERIFY_THROWS_EXCEPTION(RecordTypeError, reader.read(Json::array()));
}

void RecordsTest::readersKeepDefaults()
{
    const UserRecord user = UserRecord::fromMap(R"({"username":"alice","password":"x"})"_json);
    QCOMPARE(user.username, QStringLiteral("alice"));
    QCOMPARE(user.verified, false);
    QCOMPARE(user.is_admin, false);
    QVERIFY(user.wallets->is_array() && user.wallets->empty());
    QVERIFY(!user.email);

    const Application app = Application::fromJson(application(7, "pending_init"));
    QCOMPARE(app.thumbnail, QString(""));
    QCOMPARE(app.txt_content, QString(""));
    QVERIFY(!app.txt_url && !app.rejection_reason && !app.screenshots);
    QVERIFY(app.adunits->is_array() && app.adunits->empty());
    QVERIFY(app.admob_data->is_object() && app.admob_data->empty());

    const Panel noTokens = Panel::fromJson(
        R"({"_id":"p1","id":3,"name":"Panel","tokens":"none","authorized":false,"updated_at":0,"created_at":0})"_json);
    QVERIFY(!noTokens.tokens.present);
}

void RecordsTest::panelTimeIsLocalUpdatedAt()
{
    Json a = readers().at("AdmobAccountExtractor").valid;
    a["tokens"] = R"({"access_token":"a","scope":"s","token_type":"Bearer","expiry_date":1})"_json;
    Json b = a;
    b["id"] = 4;
    b["created_at"] = 5;
    b["updated_at"] = 1700003600;
    const PanelColumns panels(Json::array({a, b}));
    const QList<QDateTime> expected = {QDateTime::fromSecsSinceEpoch(1700000000, Qt::LocalTime),
                                       QDateTime::fromSecsSinceEpoch(1700003600, Qt::LocalTime)};
    QCOMPARE(panels.getAdmobAccountAdmobAccountUpdatedAt(), expected);
    QCOMPARE(panels.getAdmobAccountAdmobAccountCreatedAt(), expected);
    QCOMPARE(panels.getAdmobAccountAdmobAccountUpdatedAt().first().timeSpec(), Qt::LocalTime);
    QCOMPARE(panels.getAdmobAccountAdmobAccountId(), QList<qint64>({3, 4}));
    QCOMPARE(panels.getAdmobAccountAdmobAccountName(), QStringList({"Panel", "Panel"}));
    QCOMPARE(panels.getAdmobAccountAdmobAccountAuthorized(), QList<bool>({true, true}));
    QVERIFY(panels.getAdmobAccountAdmobAccountTokens().first().present);
}

void RecordsTest::walletPropertyByExactName()
{
    const Wallet wallet = Wallet::fromJson(R"({"id":1,"name":"n","type":"BANK","is_current_payment_method":true,
        "properties":[{"name":"CARD","value":"1","type":"STRING","_id":"x"},
                      {"name":"card","value":"6037","type":"STRING","_id":"y"},
                      {"name":"card","value":"later","type":"STRING","_id":"z"}]})"_json);
    QCOMPARE(wallet.getPropertyByName(QStringLiteral("card"))->value, QStringLiteral("6037"));
    QVERIFY(!wallet.getPropertyByName(QStringLiteral("wallet")));
    const Wallet upper = Wallet::fromJson(R"({"id":1,"name":"n","type":"BANK","is_current_payment_method":true,
        "properties":[{"name":"CARD","value":"1","type":"STRING","_id":"x"},{"name":"WALLET","value":"2","type":"STRING","_id":"y"}]})"_json);
    QVERIFY(!upper.getPropertyByName(QStringLiteral("card")));
}

void RecordsTest::applicationProjections()
{
    const Json apps = Json::array(
        {application(7, "pending_init", R"({"screenshots":null,"thumbnail":"t.png","rejection_reason":"blurry",
                                            "adunits":[{"_id":"u1"}],"admob_data":{"appId":"ca-app-1"}})"_json),
         application(8, "admin_approved", R"({"screenshots":["a.png"],"txt_url":"https://blog.test/app-ads.txt",
                                             "txt_content":"line"})"_json)});
    const Json before = apps;
    const ApplicationColumns p(apps);
    QCOMPARE(p.getApplicationAppId(), QList<qint64>({7, 8}));
    QCOMPARE(p.getApplicationStatus(), QStringList({"pending_init", "admin_approved"}));
    QCOMPARE(p.getApplicationNames(), QStringList({"App 7", "App 8"}));
    QCOMPARE(p.getApplicationPlatform(), QStringList({"android", "android"}));
    QCOMPARE(p.getApplicationUrl(), QStringList({"https://store.test/a", "https://store.test/a"}));
    QCOMPARE(p.getApplicationDescription(), QStringList({"d", "d"}));
    QCOMPARE(p.getApplicationTxtUrl(), QStringList({"", "https://blog.test/app-ads.txt"}));
    QCOMPARE(p.getApplicationTxtContent(), QStringList({"", "line"}));
    QCOMPARE(p.getApplicationRejectedReason(), (QList<std::optional<QString>>{QStringLiteral("blurry"), std::nullopt}));
    QCOMPARE(p.getApplicationThumbNail(), QStringList({"t.png", ""}));
    QCOMPARE(p.getApplicationScreenShots(),
             (QList<std::optional<QStringList>>{std::nullopt, QStringList{QStringLiteral("a.png")}}));
    QCOMPARE(text(p.getApplicationAdUnit()), QStringLiteral(R"([[{"_id":"u1"}],[]])"));
    QCOMPARE(text(p.getApplicationAdmobData()), QStringLiteral(R"([{"appId":"ca-app-1"},{}])"));
    QVERIFY(apps == before);
    // A list that was never stored reads as empty.
    QVERIFY(ApplicationColumns(Json()).getApplicationNames().isEmpty());
}

void RecordsTest::projectionFailsOnAnyBadElement()
{
    Json broken = application(9, "pending_init");
    broken.erase("status");
    const ApplicationColumns p(Json::array({application(7, "pending_init"), broken}));
    // Even a getter of another member fails: every element is read whole, every time.
    QVERIFY_THROWS_EXCEPTION(RecordTypeError, p.getApplicationNames());
    QVERIFY_THROWS_EXCEPTION(RecordTypeError, ApplicationColumns(Json("not a list")).getApplicationNames());
}

void RecordsTest::adminProjectionsDropAbsentTextFileValues()
{
    Json base = readers().at("AdminApplicationData").valid;
    Json a = base, b = base, c = base;
    a["id"] = 1;
    a["txt_url"] = "https://one.test/app-ads.txt";
    b["id"] = 2;
    b["user_id"] = R"({"_id":"owner","created_at":1})"_json;
    c["id"] = 3;
    c["txt_url"] = "https://three.test/app-ads.txt";
    c["txt_content"] = "three";
    const AdminApplicationColumns p(Json::array({a, b, c}));
    QCOMPARE(p.getApplicationTxtUrls(), QStringList({"https://one.test/app-ads.txt", "https://three.test/app-ads.txt"}));
    QCOMPARE(p.getApplicationTxtContent(), QStringList({"", "", "three"}));
    QCOMPARE(p.getApplicationUserIds(), QList<qint64>({1, 2, 3}));
    QCOMPARE(p.getApplicationNames().size(), 3);
    QCOMPARE(p.getApplicationStatuses(), QStringList(3, QStringLiteral("pending_init")));
    QCOMPARE(p.getApplicationPlatform(), QStringList(3, QStringLiteral("ios")));
    QCOMPARE(p.getApplicationDescriptions(), QStringList(3, QStringLiteral("d")));
    QCOMPARE(p.getApplicationUrls(), QStringList(3, QStringLiteral("https://store.test/a")));
    QCOMPARE(text(p.getApplicationAdUnits()), QStringLiteral("[[],[],[]]"));
}

void RecordsTest::adUnitAndAdmobProjections()
{
    const AdUnitColumns units(
        R"([{"_id":"2024-01-01","id":12,"name":"Banner","type":"BANNER","token":"ca-app-pub-1/2","is_deleted":false},
            {"_id":"2024-02-01"}])"_json);
    QCOMPARE(units.getAppAdUnitId(), (QList<std::optional<qint64>>{12, std::nullopt}));
    QCOMPARE(units.getAppAdUnitName(), (QList<std::optional<QString>>{QStringLiteral("Banner"), std::nullopt}));
    QCOMPARE(units.getAppAdUnitType(), (QList<std::optional<QString>>{QStringLiteral("BANNER"), std::nullopt}));
    QCOMPARE(units.getAppAdUnitToken(), (QList<std::optional<QString>>{QStringLiteral("ca-app-pub-1/2"), std::nullopt}));
    QCOMPARE(units.getAppAdUnitIsDeleted(), (QList<std::optional<bool>>{false, std::nullopt}));
    QCOMPARE(units.getAppAdUnitDate(), QStringList({"2024-01-01", "2024-02-01"}));

    const NetworkAdUnitColumns main(R"([{"adUnitId":"u/1","displayName":"Top","adFormat":"BANNER"},{}])"_json);
    QCOMPARE(main.getAppAdUnitDisplayId(), (QList<std::optional<QString>>{QStringLiteral("u/1"), std::nullopt}));
    QCOMPARE(main.getAppAdUnitDisplayName(), (QList<std::optional<QString>>{QStringLiteral("Top"), std::nullopt}));
    QCOMPARE(main.getAppAdUnitFormat(), (QList<std::optional<QString>>{QStringLiteral("BANNER"), std::nullopt}));

    const ApplicationColumns apps(Json::array(
        {application(7, "admob_approved",
                     R"({"admob_data":{"appId":"ca-app-1","platform":"ANDROID","appApprovalState":"APPROVED",
                                       "manualAppInfo":{"displayName":"x"}}})"_json),
         application(8, "pending_init")}));
    const NetworkApplicationColumns admob(apps.getApplicationAdmobData());
    QCOMPARE(admob.getAdmobAppId(), (QList<std::optional<QString>>{QStringLiteral("ca-app-1"), std::nullopt}));
    QCOMPARE(admob.getAdmobAppPlatform(), (QList<std::optional<QString>>{QStringLiteral("ANDROID"), std::nullopt}));
    QCOMPARE(admob.getAdmobAppApprovalState(), (QList<std::optional<QString>>{QStringLiteral("APPROVED"), std::nullopt}));
}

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

void RecordsTest::currentDateAndHour()
{
    ManualClock clock(QDateTime(QDate(2026, 1, 9), QTime(7, 5), Qt::LocalTime));
    ScopedClock scoped(clock);
    Console::Capture console;
    QCOMPARE(LocalHour::currentDateAsString(), QStringLiteral("20260109"));
    QCOMPARE(LocalHour::currentHour(), 7);
    clock.set(QDateTime(QDate(2026, 12, 31), QTime(23, 59), Qt::LocalTime));
    QCOMPARE(LocalHour::currentDateAsString(), QStringLiteral("20261231"));
    QCOMPARE(LocalHour::currentHour(), 23);
    QCOMPARE(console.lines(), QStringList({"Current date as string: 20260109", "Current hour: 7",
                                           "Current date as string: 20261231", "Current hour: 23"}));
}

QUILLET_TEST(RecordsTest)
#include "RecordsTest.moc"

// What an administrator is told: every admin request that fails says so in red with the reason,
// successes say so, lists follow what changed, and a late answer never empties a newer list.
#include "AdminFixture.h"

#include <QTcpServer>
#include <QTest>

#include "TestRegistry.h"
#include "admin/AdminAdUnitsScreen.h"
#include "admin/AdminApplicationList.h"
#include "admin/AdminHubScreen.h"
#include "admin/PanelList.h"
#include "controllers/admin/AddPanelController.h"
#include "controllers/admin/AttachStoreImagesController.h"
#include "controllers/admin/ChangeApplicationStatusController.h"
#include "controllers/admin/LoadAdminApplicationsController.h"
#include "controllers/admin/LoadPanelsController.h"
#include "controllers/admin/LoadPublishedVersionController.h"
#include "controllers/admin/PublishVersionController.h"
#include "controllers/admin/PurgeAdUnitController.h"
#include "controllers/admin/RefreshPanelReportController.h"
#include "controllers/admin/RequestPanelAuthUrlController.h"
#include "controllers/admin/SetAdUnitTokenController.h"
#include "controllers/admin/SetAdmobAppIdController.h"
#include "net/ApiNetworkAccess.h"
#include "viewkit/AlertDialog.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/InputField.h"
#include "viewkit/PillButton.h"
#include "viewkit/TextCopy.h"

namespace {

using Run = std::function<QCoro::Task<void>(QWidget *page)>;

// Names a request by the endpoint the fake backend answers and by the coroutine that sends it from
// a given page.
struct Operation
{
    QString endpoint;
    Run run;
};

// Every admin request the console sends on its own, with values it would send.
const std::map<QString, Operation> &operations()
{
    using CB = Controller::Callback;
    // Built once, on the first call; the eleven row names here are the keys the data functions and
    // tests look up with at().
    static const std::map<QString, Operation> table = {
        {"application list", {"/get_all_apps", [](QWidget *p) { return LoadAdminApplicationsController(p).getApplicationList(); }}},
        {"panel list", {"/get_panels", [](QWidget *p) { return LoadPanelsController(p).getPanel(CB(), CB()); }}},
        {"published version", {"/get_version", [](QWidget *p) { return LoadPublishedVersionController(p).load(CB(), CB()); }}},
        {"status change", {"/change_app_status",
                           [](QWidget *p) { return ChangeApplicationStatusController(p, 7, "admin_reject_init", "why").changeAppStatus(); }}},
        {"AdMob id", {"/set_admob_id",
                      [](QWidget *p) {
                          // Sets the AdMob app id of app 7 together with its txt line.
                          return SetAdmobAppIdController(p, QStringLiteral("ca-app-pub-1234567890123456~1234567890"),
                                                         QStringLiteral("example.com, pub-1, DIRECT"), 7)
                              .setAdmobId();
                      }}},
        {"store images", {"/set_app_thumbnail",
                          [](QWidget *p) {
                              // One thumbnail address and one screenshot address for app 7.
                              return AttachStoreImagesController(p, "https://cdn.localhost/i.png", {"https://cdn.localhost/s.png"}, 7)
                                  .setImageData();
                          }}},
        {"ad unit token", {"/set_adunit_token",
                           [](QWidget *p) { return SetAdUnitTokenController(p, 12, "ca-app-pub-1/2").add(CB(), CB()); }}},
        {"hard delete", {"/hard_delete_adunit", [](QWidget *p) { return PurgeAdUnitController(p, 12).deleteAdUnit(CB(), CB()); }}},
        {"report update", {"/update_report", [](QWidget *p) { return RefreshPanelReportController(p, 3).update(CB(), CB()); }}},
        {"authorisation address", {"/get_admob_auth_url",
                                   [](QWidget *p) { return RequestPanelAuthUrlController(p, 3).update(CB(), CB()); }}},
        {"version", {"/set_version", [](QWidget *p) { return PublishVersionController(p, "0.0.2").add(); }}},
    };
    // Returns a reference to the static table, so Operation references taken from it stay valid
    // for the whole run.
    return table;
}

// A loopback port that nothing listens on.
int closedPort()
{
    // Listening without a port number lets the system choose a free one; closing the probe frees
    // the port again, so nothing answers on it.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const int port = probe.serverPort();
    probe.close();
    return port;
}

// Sets the API transfer timeout for one scope and puts the earlier value back when the scope ends.
struct TransferTimeout
{
    // previous is read in the initializer, before the new value is set.
    explicit TransferTimeout(int ms) : previous(ApiNetworkAccess::instance().transferTimeoutMs())
    {
        ApiNetworkAccess::instance().setTransferTimeoutMs(ms);
    }
    ~TransferTimeout() { ApiNetworkAccess::instance().setTransferTimeoutMs(previous); }
    int previous;
};

// Builds the get_all_apps reply shape: the records under data and their count under total, so two
// apps give total 2.
Json page(const Json &apps)
{
    return Json{{"data", apps}, {"total", apps.size()}};
}

} // namespace

// Each test builds its own fixture, so scripted replies, banners and opened addresses do not carry
// over from one test to the next.
class AdminOutcomesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One red banner with the reason, for every admin request and every way it can fail.
    void everyFailureIsToldWithItsReason_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("reason");
        // Three rows per operation, named like "panel list, refused"; with eleven operations plus
        // the two time-out rows that makes 35 rows.
        for (const auto &[name, operation] : operations()) {
            QTest::newRow(qPrintable(name + QStringLiteral(", refused"))) << name << "refused" << "no such thing";
            QTest::newRow(qPrintable(name + QStringLiteral(", server error"))) << name << "down" << "HTTP 502";
            QTest::newRow(qPrintable(name + QStringLiteral(", unreachable"))) << name << "unreachable"
                                                                              << "could not be reached";
        }
        // Time-outs are tried for two operations only.
        QTest::newRow("application list, time-out") << "application list" << "slow" << "no answer from the backend in time";
        QTest::newRow("version, time-out") << "version" << "slow" << "no answer from the backend in time";
    }
    void everyFailureIsToldWithItsReason()
    {
        QFETCH(QString, name);
        QFETCH(QString, failure);
        QFETCH(QString, reason);
        AdminFixture f;
        // at() throws for a row name that is not in the table.
        const Operation &operation = operations().at(name);
        // Every other request of the console answers as asked, so only the one under test fails.
        for (const auto &[other, o] : operations())
            f.backend.on(o.endpoint, FakeBackend::envelope(200, Json::object()));
        // Two paths outside the table also answer with success, so a request to them cannot be the
        // failure that gets reported.
        for (const char *path : {"/set_txt_content", "/set_app_screenshots"})
            f.backend.on(QString::fromLatin1(path), FakeBackend::envelope(200, Json::object()));
        // The two lists are answered in the shapes they are read in, an empty page and an empty
        // array. These defaults are set before the failing reply below, so for the application or
        // panel list the failure is the reply set last.
        f.backend.on(QStringLiteral("/get_all_apps"), FakeBackend::envelope(200, page(Json::array())));
        f.backend.on(QStringLiteral("/get_panels"), FakeBackend::envelope(200, Json::array()));
        // 300 ms against the 2000 ms delay below makes the slow rows time out; the other rows use
        // 60 s.
        TransferTimeout timeout(failure == QLatin1String("slow") ? 300 : 60'000);
        if (failure == QLatin1String("refused")) {
            // A 404 envelope carrying the reason text the row expects to see in the banner.
            f.backend.on(operation.endpoint, FakeBackend::envelope(404, "no such thing"));
        } else if (failure == QLatin1String("down")) {
            // A bare 502 whose body is not an envelope; the banner is expected to name it as HTTP
            // 502.
            f.backend.on(operation.endpoint, {.status = 502, .body = "gateway"});
        } else if (failure == QLatin1String("slow")) {
            FakeBackend::Reply late = FakeBackend::envelope(200, "late");
            // Answers after 2000 ms, well after the 300 ms timeout set above.
            late.delayMs = 2000;
            f.backend.on(operation.endpoint, late);
        } else {
            // Unreachable rows change no reply: instead, every request goes to a loopback port
            // with no listener.
            Settings s = Settings::current();
            s.baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(closedPort());
            Settings::setCurrent(s);
        }
        // finish must give an empty string, so the failure is expected to surface only in a
        // banner.
        QCOMPARE(finish(operation.run(f.navigator->currentPage())), QString());
        // Gives the queued banner handling time to run before the text is read.
        settle(100);
        // Each entry is "title / text", so the reason may sit in either part.
        const QString told = f.told.join(QLatin1Char('\n'));
        QVERIFY2(told.contains(reason), qPrintable(told));
    }

    // The actions that said nothing when they worked now say so.
    void successesAreTold_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        // The row name doubles as the operations() key; the second column is the expected banner
        // title.
        QTest::newRow("report update") << "report update" << "Report updated";
        QTest::newRow("version") << "version" << "Version published";
    }
    void successesAreTold()
    {
        QFETCH(QString, name);
        QFETCH(QString, title);
        AdminFixture f;
        // "done" is the success payload; only this endpoint and the panel list are scripted.
        f.backend.on(operations().at(name).endpoint, FakeBackend::envelope(200, "done"));
        f.backend.on(QStringLiteral("/get_panels"), FakeBackend::envelope(200, Json::array()));
        QCOMPARE(finish(operations().at(name).run(f.navigator->currentPage())), QString());
        // There must be exactly one banner, and it must carry this title.
        QTRY_COMPARE(f.banners, QStringList{title});
    }

    void addingAPanelWithoutTheOAuthSettingsSaysSo()
    {
        // There is no completePanelSettings call here, so the test leaves the OAuth fields
        // unfilled.
        AdminFixture f;
        f.backend.on(QStringLiteral("/add_panel"), FakeBackend::envelope(200, "ok"));
        QCOMPARE(finish(AddPanelController(f.navigator->currentPage(), QStringLiteral("main")).addPanel({}, {})), QString());
        QTRY_COMPARE(f.told.size(), 1);
        QVERIFY2(f.told.first().contains(QStringLiteral("OAuth client configuration")), qPrintable(f.told.first()));
        // The request is stopped before it is sent: the backend never sees /add_panel.
        QCOMPARE(f.backend.requestsTo(QStringLiteral("/add_panel")).size(), 0);
    }

    // "update auth" opens the address the backend made (never anything but a web address) and
    // shows it to be copied.
    void authorisationAddressIsOpenedAndShown_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");
        // Only the http address is expected to open; the file and script addresses are expected to
        // be refused with a banner.
        QTest::newRow("web address") << "http://127.0.0.1:9/oauth_callback?panel_id=17&state=s1" << true;
        QTest::newRow("a file") << "file:///etc/passwd" << false;
        QTest::newRow("a script") << "javascript:alert(1)" << false;
    }
    void authorisationAddressIsOpenedAndShown()
    {
        QFETCH(QString, address);
        QFETCH(bool, opens);
        AdminFixture f;
        f.backend.on(QStringLiteral("/get_admob_auth_url"), FakeBackend::envelope(200, address.toStdString()));
        // One unauthorised panel with id 17 is put in the session, so the list shows one card.
        f.session().panels = Json::array({Json{{"_id", "p17"}, {"id", 17}, {"name", "main"}, {"authorized", false},
                                               {"updated_at", 1}, {"created_at", 1}}});
        auto *list = f.open(new PanelList);
        QCOMPARE(list->cards().size(), 1);
        list->cards().first()->findChild<PillButton *>(QStringLiteral("updateAuthButton"))->press();
        // Waits for the request itself; settle then lets its answer be handled.
        QTRY_COMPARE(f.backend.requestsTo(QStringLiteral("/get_admob_auth_url")).size(), 1);
        settle(100);
        // Null when the address was not shown.
        auto *shown = f.window.findChild<TextCopy *>(QStringLiteral("authAddress"));
        if (opens) {
            // The fixture's opener records the address instead of starting a browser; exactly this
            // one address must be recorded.
            QCOMPARE(f.opened, QList<QUrl>{QUrl(address)});
            QVERIFY(shown);
            QVERIFY(textsIn(shown).contains(address));
            QVERIFY(f.told.isEmpty());
        } else {
            QVERIFY(f.opened.isEmpty());
            // A refused address is neither opened nor shown, and one banner says why.
            QVERIFY(!shown);
            QCOMPARE(f.told.size(), 1);
            QVERIFY2(f.told.first().contains(QStringLiteral("not an http or https address")), qPrintable(f.told.first()));
        }
    }

    // Two loads of the admin list in flight: whichever answers last, the newer list stays.
    void lateLoadNeverReplacesANewerList_data()
    {
        QTest::addColumn<int>("olderDelay");
        QTest::addColumn<int>("newerDelay");
        // Delays are in ms. In the first row the newer reply arrives about 900 ms before the older
        // one; in the second row the older arrives first, at 200 ms, and the newer at 900 ms.
        QTest::newRow("older answers last") << 900 << 0;
        QTest::newRow("older answers first") << 200 << 900;
    }
    void lateLoadNeverReplacesANewerList()
    {
        QFETCH(int, olderDelay);
        QFETCH(int, newerDelay);
        AdminFixture f;
        FakeBackend::Reply older = FakeBackend::envelope(200, page(Json::array({adminApp(1, "Old", "init")})));
        older.delayMs = olderDelay;
        FakeBackend::Reply newer = FakeBackend::envelope(
            200, page(Json::array({adminApp(1, "Old", "pending_txt"), adminApp(2, "New", "init")})));
        newer.delayMs = newerDelay;
        // One-time replies in order: the first request gets the one-app list and the second gets
        // the two-app list.
        f.backend.onceOn(QStringLiteral("/get_all_apps"), older);
        f.backend.onceOn(QStringLiteral("/get_all_apps"), newer);
        auto first = LoadAdminApplicationsController::refresh(f.navigator->currentPage());
        // The second load starts only once the first request has reached the backend, so the first
        // request is the one answered with the older reply.
        QTRY_COMPARE(f.backend.requestsTo(QStringLiteral("/get_all_apps")).size(), 1);
        auto second = LoadAdminApplicationsController::refresh(f.navigator->currentPage());
        // Both loads are awaited in start order, and each must finish without an error string.
        QCOMPARE(finish(std::move(first)), QString());
        QCOMPARE(finish(std::move(second)), QString());
        // In both rows the two-app list must remain, with New second.
        QCOMPARE(f.session().adminApplications.get().size(), 2u);
        QCOMPARE(f.session().adminApplications.get()[1]["name"], Json("New"));
    }

    // Token set, unit created, unit deleted: the page shows it once the admin list is reloaded.
    void adUnitPageFollowsTheReloadedList()
    {
        AdminFixture f;
        // The session holds two ad units; the reloaded list has only unit 11, now with a token,
        // and no unit 12.
        Json app = adminApp(5, "Notes", "pending_admob_approval");
        app["adunits"] = Json::array({Json{{"_id", "u1"}, {"id", 11}, {"name", "home banner"}, {"type", "banner"}},
                                      Json{{"_id", "u2"}, {"id", 12}, {"name", "old opener"}, {"type", "app_open"}}});
        f.session().adminApplications = Json::array({app});
        Json after = app;
        after["adunits"] = Json::array({Json{{"_id", "u1"}, {"id", 11}, {"name", "home banner"}, {"type", "banner"},
                                             {"token", "ca-app-pub-1/777"}}});
        f.backend.on(QStringLiteral("/set_adunit_token"), FakeBackend::envelope(200, "saved"));
        f.backend.on(QStringLiteral("/get_all_apps"), FakeBackend::envelope(200, page(Json::array({after}))));
        // The screen starts from the two units held in the session record.
        auto *screen = f.open(new AdminAdUnitsScreen(5, app["adunits"]));
        QCOMPARE(screen->cards().size(), 2);
        QVERIFY(screen->cards().first()->findChild<PillButton *>(QStringLiteral("addTokenButton")));
        screen->cards().first()->findChild<PillButton *>(QStringLiteral("addTokenButton"))->press();
        settle(20);
        auto *dialog = f.window.findChild<AlertDialog *>();
        QVERIFY(dialog);
        dialog->findChild<InputField *>(QStringLiteral("tokenField"))->setText(QStringLiteral("ca-app-pub-1/777"));
        dialog->findChild<ConfirmButton *>(QStringLiteral("addTokenConfirm"))->press();
        // Setting the token leads to a reload of the admin list, after which the screen drops to
        // the single unit that list holds.
        QTRY_COMPARE(screen->cards().size(), 1);
        // The remaining card shows the token from the reloaded record.
        QVERIFY(textsIn(screen->cards().first()).contains(QStringLiteral("ca-app-pub-1/777")));
        // The admin's list is reloaded, not the publisher's own.
        QCOMPARE(f.backend.requestsTo(QStringLiteral("/get_user_apps")).size(), 0);
    }

    void newPanelAndNewReportTimeShowOnTheList()
    {
        AdminFixture f;
        // Fills the OAuth and publisher settings so that adding a panel is not stopped as in the
        // test above.
        f.completePanelSettings();
        const Json first = Json{{"_id", "p1"}, {"id", 1}, {"name", "main"}, {"authorized", true}, {"updated_at", 1}, {"created_at", 1}};
        const Json second = Json{{"_id", "p2"}, {"id", 2}, {"name", "second"}, {"authorized", false}, {"updated_at", 2}, {"created_at", 2}};
        // The session starts with one panel while the backend's list already holds two.
        f.session().panels = Json::array({first});
        f.backend.on(QStringLiteral("/add_panel"), FakeBackend::envelope(200, "added"));
        f.backend.on(QStringLiteral("/get_panels"), FakeBackend::envelope(200, Json::array({first, second})));
        auto *list = f.open(new PanelList);
        // The new panel is expected to show once the panel list is reloaded, along with a Panel
        // added banner.
        QCOMPARE(finish(AddPanelController(list, QStringLiteral("second")).addPanel({}, {})), QString());
        QTRY_COMPARE(list->cards().size(), 2);
        QCOMPARE(f.session().panels.get().size(), 2u);
        QVERIFY(f.banners.contains(QStringLiteral("Panel added")));

        f.backend.on(QStringLiteral("/update_report"), FakeBackend::envelope(200, "updated"));
        // The next panel list carries a new updated_at for panel 1 and leaves the second panel
        // unchanged.
        f.backend.on(QStringLiteral("/get_panels"),
                     FakeBackend::envelope(200, Json::array({Json{{"_id", "p1"}, {"id", 1}, {"name", "main"}, {"authorized", true},
                                                                  {"updated_at", 1'700'000'000}, {"created_at", 1}},
                                                             second})));
        list->cards().first()->findChild<PillButton *>(QStringLiteral("updateReportButton"))->press();
        // Pressing update report leads to a reload, after which the first panel's updated_at in
        // the session must hold the new value.
        QTRY_COMPARE(f.session().panels.get()[0]["updated_at"], Json(1'700'000'000));
    }
};

QUILLET_TEST(AdminOutcomesTest)
#include "AdminOutcomesTest.moc"

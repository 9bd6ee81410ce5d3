/*
 * Runs each operation from authorisedOperations through a ControllerFixture and checks the
 * behaviour they share as data-driven tables. One table scripts a refused /login and requires that
 * each operation stops after that single request, leaves the session as it was, calls neither
 * callback and ends on /sighUp_app. Another plays one scripted reply per row and compares the
 * requests, the callback that ran, the banners and whether the form closed. The last tests cover
 * paging over two /get_all_apps replies and a failed page leaving the stored list untouched.
 */
#include <QTest>
#include <nlohmann/json.hpp>

#include "ControllerFixture.h"
#include "Fixtures.h"
#include "Operations.h"
#include "TestRegistry.h"

class OperationTablesTest : public QObject
{
    Q_OBJECT

    static QWidget *pushForm(ControllerFixture &f)
    {
        // A second page on top of /start lets a test tell whether the operation closed its form:
        // routes() then reads /start alone instead of /start, /form.
        f.navigator->pushNow(PageRoute{{QStringLiteral("/form"), {}}, [] { return new QWidget; }});
        return f.navigator->currentPage();
    }

private Q_SLOTS:
    void refusedReloginStopsEveryOperation_data()
    {
        QTest::addColumn<QString>("name");
        // One row per table entry, tagged with its key.
        for (const auto &[name, run] : authorisedOperations())
            QTest::newRow(qPrintable(name)) << name;
    }
    void refusedReloginStopsEveryOperation()
    {
        QFETCH(QString, name);
        ControllerFixture f;
        // signIn supplies the stored credentials; refuseLogin then scripts /login with 401, so the
        // re-login before the operation is refused.
        f.signIn();
        const Json apps = Json::array({applicationRecord(1)});
        // Every session field an operation might clear or replace gets a known value, so the
        // checks below prove a refused re-login changes none of them.
        f.session().bearerToken = QStringLiteral("stored-token");
        f.session().applications = apps;
        f.session().adminApplications = apps;
        f.session().panels = Json::array({Json{{"id", 1}}});
        f.session().admobAppId = 1;
        f.session().totalAmount = 42;
        f.refuseLogin();
        QWidget *form = pushForm(f);
        bool called = false;
        // Both callbacks set the same flag, since neither may run whichever path the operation
        // takes.
        QCOMPARE(finish(authorisedOperations().at(name)(form, [&] { called = true; }, [&] { called = true; })),
                 QString());
        settle();
        QVERIFY(!called);
        // Only the re-login reached the backend; no operation sent its own request after the
        // refusal.
        QCOMPARE(f.paths(), QStringList{"/login"});
        // The navigator holds /sighUp_app alone, so the start and form pages were replaced.
        QCOMPARE(f.routes(), QStringList{"/sighUp_app"});
        QCOMPARE(f.banners, QList<SeenBanner>());
        QCOMPARE(f.session().userName.get(), QString::fromLatin1(ControllerFixture::userName));
        QCOMPARE(f.session().password.get(), QString::fromLatin1(ControllerFixture::password));
        QCOMPARE(f.session().bearerToken.get(), QStringLiteral("stored-token"));
        QCOMPARE(f.session().applications.get(), apps);
        QCOMPARE(f.session().adminApplications.get(), apps);
        QCOMPARE(f.session().panels.get().size(), 1u);
        QCOMPARE(f.session().admobAppId.get(), 1);
        QCOMPARE(f.session().totalAmount.get(), 42);
    }

    // One request after the re-login; what is sent, what follows, what the user sees.
    void outcomes_data()
    {
        // name picks the operation; endpoint and reply script its request; sent must appear in
        // that request's body; paths lists every request in order; outcome is what the callbacks
        // appended; closes says whether the form was popped; banners lists every banner in order.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<FakeBackend::Reply>("reply");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QList<SeenBanner>>("banners");

        // An operation that changes something reloads the list; the reload itself is a load and
        // shows no banner.
        const FakeBackend::Reply down{.status = 500, .body = "down"};
        const QStringList once{"/login"};
        // then appends b to a copy of a, so then(once, {"/provide_txt"}) gives /login,
        // /provide_txt and once itself stays unchanged.
        const auto then = [](QStringList a, const QStringList &b) { return a << b; };

        // An accepted change triggers a second re-login and a reload of the user's applications,
        // and this operation also closes the form.
        QTest::newRow("txt proof accepted")
            << "PendingTxtController" << "/provide_txt" << FakeBackend::envelope(200, "noted")
            << "blog.example.invalid/app-ads.txt" << then(once, {"/provide_txt", "/login", "/get_user_apps"})
            << "success" << true << QList<SeenBanner>{{"add App Successful", "noted", green}};
        QTest::newRow("txt proof refused")
            << "PendingTxtController" << "/provide_txt" << FakeBackend::envelope(400, "no such line") << "7"
            << then(once, {"/provide_txt"}) << "failure" << false
            << QList<SeenBanner>{{"Not added", "no such line", red}};
        // This failure calls onFailure without a banner, unlike HardDeleteAdUnit and UpdateReport,
        // which report the HTTP status.
        QTest::newRow("txt proof request fails")
            << "PendingTxtController" << "/provide_txt" << down << "7" << then(once, {"/provide_txt"}) << "failure"
            << false << QList<SeenBanner>();
        QTest::newRow("edit accepted")
            << "EditFirstVerificationController" << "/edit_app" << FakeBackend::envelope(200, "saved") << "Renamed App"
            << then(once, {"/edit_app", "/login", "/get_user_apps"}) << "success" << true
            << QList<SeenBanner>{{"successfully added", "saved", green}};
        // A null message in the envelope reaches the banner as the text null.
        QTest::newRow("edit refused without a message")
            << "EditFirstVerificationController" << "/edit_app" << FakeBackend::envelope(400, nullptr) << "Renamed App"
            << then(once, {"/edit_app"}) << "failure" << false << QList<SeenBanner>{{"Failed", "null", red}};
        // Ad unit operations reload the list yet keep the form open even on success.
        QTest::newRow("ad unit created")
            << "CreateAdUnit" << "/create_adunit" << FakeBackend::envelope(200, "created") << "Top banner"
            << then(once, {"/create_adunit", "/login", "/get_user_apps"}) << "success" << false
            << QList<SeenBanner>{{"add ddUnit Successful", "created", green}};
        QTest::newRow("ad unit deleted")
            << "DeleteAdUnit" << "/delete_adunit" << FakeBackend::envelope(200, "gone") << "12"
            << then(once, {"/delete_adunit", "/login", "/get_user_apps"}) << "success" << false
            << QList<SeenBanner>{{"Ad unit deleted", "gone", green}};
        QTest::newRow("ad unit delete refused")
            << "DeleteAdUnit" << "/delete_adunit" << FakeBackend::envelope(403, "not yours") << "12"
            << then(once, {"/delete_adunit"}) << "failure" << false << QList<SeenBanner>{{"Not added", "not yours", red}};
        QTest::newRow("wallet refused")
            << "AddWalletController" << "/add_wallet" << FakeBackend::envelope(400, "bad card") << "6037991234567890"
            << then(once, {"/add_wallet"}) << "failure" << false << QList<SeenBanner>{{"Not added", "bad card", red}};
        // The purge reloads the full list through /get_all_apps rather than the user's list.
        QTest::newRow("token hard-deleted")
            << "HardDeleteAdUnit" << "/hard_delete_adunit" << FakeBackend::envelope(200, "purged") << "12"
            << then(once, {"/hard_delete_adunit", "/login", "/get_all_apps"}) << "success" << false
            << QList<SeenBanner>{{"add ddUnit Successful", "purged", green}};
        QTest::newRow("hard delete request fails")
            << "HardDeleteAdUnit" << "/hard_delete_adunit" << down << "12" << then(once, {"/hard_delete_adunit"})
            << "failure" << false << QList<SeenBanner>{{"Not added", "the backend failed (HTTP 500)", red}};
        // Panel changes reload through /get_panels, scripted below to return an empty array.
        QTest::newRow("panel added") << "AddPanneListController" << "/add_panel" << FakeBackend::envelope(200, "ok")
                                     << "second panel" << then(once, {"/add_panel", "/login", "/get_panels"})
                                     << "success" << false << QList<SeenBanner>{{"Panel added", "ok", green}};
        QTest::newRow("panel refused") << "AddPanneListController" << "/add_panel" << FakeBackend::envelope(400, "dup")
                                       << "second panel" << then(once, {"/add_panel"}) << "failure" << false
                                       << QList<SeenBanner>{{"Not added", "dup", red}};
        QTest::newRow("report update accepted")
            << "UpdateReport" << "/update_report" << FakeBackend::envelope(200, "queued") << "3"
            << then(once, {"/update_report", "/login", "/get_panels"}) << "success" << false
            << QList<SeenBanner>{{"Report updated", "queued", green}};
        QTest::newRow("report update fails") << "UpdateReport" << "/update_report" << down << "3"
                                             << then(once, {"/update_report"}) << "failure" << false
                                             << QList<SeenBanner>{{"Failed", "the backend failed (HTTP 500)", red}};
        // The auth address request succeeds with no banner and no reload.
        QTest::newRow("auth address made")
            << "UpdateAuth" << "/get_admob_auth_url"
            << FakeBackend::envelope(200, "http://127.0.0.1:9/auth?state=s1") << "3"
            << then(once, {"/get_admob_auth_url"}) << "success" << false << QList<SeenBanner>();
        QTest::newRow("auth address refused")
            << "UpdateAuth" << "/get_admob_auth_url" << FakeBackend::envelope(404, "no panel") << "3"
            << then(once, {"/get_admob_auth_url"}) << "failure" << false
            << QList<SeenBanner>{{"Failed", "no panel", red}};
        // AddAppVersion takes no callbacks, so outcome stays empty; the success banner names the
        // version sent.
        QTest::newRow("version published") << "AddAppVersion" << "/set_version" << FakeBackend::envelope(200, "ok")
                                           << "0.0.2" << then(once, {"/set_version"}) << "" << false
                                           << QList<SeenBanner>{{"Version published",
                                                                 "Every client older than 0.0.2 is now asked to update.",
                                                                 green}};
        QTest::newRow("version refused") << "AddAppVersion" << "/set_version" << FakeBackend::envelope(403, "no")
                                         << "0.0.2" << then(once, {"/set_version"}) << "" << false
                                         << QList<SeenBanner>{{"Not published", "no", red}};
    }
    void outcomes()
    {
        QFETCH(QString, name);
        QFETCH(QString, endpoint);
        QFETCH(FakeBackend::Reply, reply);
        QFETCH(QString, sent);
        QFETCH(QStringList, paths);
        QFETCH(QString, outcome);
        QFETCH(bool, closes);
        QFETCH(QList<SeenBanner>, banners);
        ControllerFixture f;
        f.signIn();
        // The row's reply and all three reload replies are scripted; rows that never reload leave
        // the reload replies unused.
        f.backend.on(endpoint, reply);
        // The user list has 2 records and the admin list 3, so the size checks below tell which
        // list a reload filled.
        f.backend.on("/get_user_apps", FakeBackend::envelope(200, applicationPage(1, 2, 2)));
        f.backend.on("/get_all_apps", FakeBackend::envelope(200, applicationPage(1, 3, 3)));
        f.backend.on("/get_panels", FakeBackend::envelope(200, Json::array()));
        QWidget *form = pushForm(f);
        QString seen;
        QCOMPARE(finish(authorisedOperations().at(name)(form, [&] { seen += "success"; }, [&] { seen += "failure"; })),
                 QString());
        // Waits until every expected request and banner has arrived; settle then lets trailing
        // work run before the exact comparisons.
        QTRY_COMPARE(f.backend.requests().size(), paths.size());
        QTRY_COMPARE(f.banners.size(), banners.size());
        settle();
        QCOMPARE(seen, outcome);
        QCOMPARE(f.paths(), paths);
        // On failure the message prints the body actually sent.
        QVERIFY2(QString::fromUtf8(f.backend.lastRequest(endpoint).body).contains(sent),
                 f.backend.lastRequest(endpoint).body.constData());
        // The operation's request carries the token from the re-login, not the one stored earlier.
        QCOMPARE(f.backend.lastRequest(endpoint).header("Authorization"),
                 QByteArray("Bearer ") + ControllerFixture::token);
        QCOMPARE(f.banners, banners);
        // closes true means the form was popped, leaving only /start.
        QCOMPARE(f.routes(), closes ? QStringList{"/start"} : (QStringList{"/start", "/form"}));
        if (paths.contains("/get_user_apps"))
            QCOMPARE(f.session().applications.get().size(), 2u);
        if (paths.contains("/get_all_apps"))
            QCOMPARE(f.session().adminApplications.get().size(), 3u);
        // Checked inside the row as well, so a leak fails under this row's tag and not only in the
        // fixture destructor.
        QCOMPARE(f.leakedSecrets(), QStringList());
    }

    void adminListTakesEveryPageAndCallsBackWithoutTheList()
    {
        ControllerFixture f;
        f.signIn();
        // onceOn replies are used in order: ids 1 to 30 of 45 first, then ids 31 to 45, so the
        // controller must request again until it holds all 45.
        f.backend.onceOn("/get_all_apps", FakeBackend::envelope(200, applicationPage(1, 30, 45)));
        f.backend.onceOn("/get_all_apps", FakeBackend::envelope(200, applicationPage(31, 15, 45)));
        int successes = 0;
        // The success callback takes no list, so the result is read back from the session; the
        // failure callback is empty.
        QCOMPARE(finish(LoadAdminApplicationsController(f.page).getApplicationList([&] { ++successes; }, {})), QString());
        settle();
        QCOMPARE(successes, 1);
        QCOMPARE(f.paths(), (QStringList{"/login", "/get_all_apps", "/get_all_apps"}));
        QCOMPARE(f.session().adminApplications.get().size(), 45u);
        // Index 44 holding id 45 shows the second page was appended after the first.
        QCOMPARE(f.session().adminApplications.get()[44]["id"], 45);
        QCOMPARE(f.banners, (QList<SeenBanner>{{"Add App Successful", "", green}}));
        // The controller logs the count it collected.
        QVERIFY(f.console().lines().contains(QStringLiteral("Total Data Fetched: 45")));
    }

    void adminListFailures_data()
    {
        QTest::addColumn<FakeBackend::Reply>("second");
        QTest::addColumn<QList<SeenBanner>>("banners");
        // An enveloped 500 passes its message into the banner; a bare 502 is reported by its
        // status.
        QTest::newRow("refused second page")
            << FakeBackend::envelope(500, "busy")
            << QList<SeenBanner>{{"Failed", "Couldn't get the ApplicationList: busy", red}};
        QTest::newRow("request fails")
            << FakeBackend::Reply{.status = 502, .body = "gateway"}
            << QList<SeenBanner>{{"Failed", "Couldn't get the ApplicationList: the backend failed (HTTP 502)", red}};
    }
    void adminListFailures()
    {
        QFETCH(FakeBackend::Reply, second);
        QFETCH(QList<SeenBanner>, banners);
        ControllerFixture f;
        f.signIn();
        // A known one-record list that a failed second page must leave in place, so a partial
        // first page is never stored.
        f.session().adminApplications = Json::array({applicationRecord(99)});
        f.backend.onceOn("/get_all_apps", FakeBackend::envelope(200, applicationPage(1, 30, 45)));
        f.backend.onceOn("/get_all_apps", second);
        QString seen;
        QCOMPARE(finish(LoadAdminApplicationsController(f.page).getApplicationList([&] { seen += "success"; },
                                                                                  [&] { seen += "failure"; })),
                 QString());
        settle();
        QCOMPARE(seen, QStringLiteral("failure"));
        QCOMPARE(f.session().adminApplications.get(), Json::array({applicationRecord(99)}));
        QCOMPARE(f.banners, banners);
    }
};

QUILLET_TEST(OperationTablesTest)
#include "OperationTablesTest.moc"

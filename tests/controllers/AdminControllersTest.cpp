/*
 * Tests the admin controllers against the fixture's FakeBackend. The tests cover parsing the
 * number from an app id, the order of requests and banners, reloads of the admin application list
 * after success or refusal, operations started together on one page, and blanking OAuth tokens
 * before panels are stored. Each test signs in, scripts replies per path and runs the operation
 * through finish, expecting an empty string. It then checks the requests, banners, routes and
 * stored session values.
 */
#include <QDirIterator>
#include <QFile>
#include <QTest>
#include <nlohmann/json.hpp>

#include "ControllerFixture.h"
#include "Fixtures.h"
#include "TestRegistry.h"
#include "controllers/admin/SetAdUnitTokenController.h"
#include "controllers/admin/ChangeApplicationStatusController.h"
#include "controllers/admin/SetAdmobAppIdController.h"
#include "controllers/admin/AttachStoreImagesController.h"
#include "controllers/admin/LoadPanelsController.h"

class AdminControllersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void extractLastPartAsInt_data()
    {
        // Each row gives an input text and the number expected from it.
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("number");
        // extractLastPartAsInt reads the digits after the "~" as a qint64, and gives 0 when there
        // is no tilde or no text.
        QTest::newRow("usual") << "ca-app-pub-1234567890123456~9876543210" << qint64(9876543210);
        // Leading zeros are dropped and text after the digits is ignored, so "~0000000042, thanks"
        // gives 42.
        QTest::newRow("surrounded") << "id: ca-app-pub-1234567890123456~0000000042, thanks" << qint64(42);
        QTest::newRow("no tilde") << "ca-app-pub-1234567890123456" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
    }
    void extractLastPartAsInt()
    {
        QFETCH(QString, text);
        QFETCH(qint64, number);
        QCOMPARE(SetAdmobAppIdController::extractLastPartAsInt(text), number);
    }

    void admobIdTooLargeSendsNothing()
    {
        ControllerFixture f;
        f.signIn();
        // The part after "~" has 20 digits, beyond what the controller accepts, so it stops before
        // even logging in and no request at all is made.
        SetAdmobAppIdController c(f.page, QStringLiteral("ca-app-pub-1~99999999999999999999"), QStringLiteral("line"), 3);
        QCOMPARE(finish(c.setAdmobId()), QString());
        settle();
        QVERIFY(f.backend.requests().isEmpty());
        // Said on screen, not only on the console.
        QCOMPARE(f.banners.size(), 1);
        QCOMPARE(f.banners.first().colour, red);
        QVERIFY2(f.banners.first().text.contains(QStringLiteral("more than 10 digits")), qPrintable(f.banners.first().text));
        // The console line carries the "Login Error: " prefix as the controller writes it.
        QVERIFY(f.console().lines().join('\n').contains(QStringLiteral("Login Error: ")));
    }

    void admobIdAndTextBannersInOrder()
    {
        ControllerFixture f;
        f.signIn();
        // A seeded admin list that must come through both requests unchanged.
        f.session().adminApplications = Json::array({applicationRecord(3)});
        f.backend.on("/set_admob_id", FakeBackend::envelope(200, "ok"));
        // /set_txt_content is refused with 400 after /set_admob_id succeeded.
        f.backend.on("/set_txt_content", FakeBackend::envelope(400, "no"));
        SetAdmobAppIdController c(f.page, QStringLiteral("ca-app-pub-1234567890123456~9876543210"),
                                    QStringLiteral("google.com, pub-1, DIRECT"), 3);
        QCOMPARE(finish(c.setAdmobId()), QString());
        settle();
        // One /login covers both requests, and the text line is sent only after the id was set.
        QCOMPARE(f.paths(), (QStringList{"/login", "/set_admob_id", "/set_txt_content"}));
        // The stored list is the list loads' to replace: it is never emptied behind them.
        QCOMPARE(f.session().adminApplications.get(), Json::array({applicationRecord(3)}));
        // The refusal's message "no" is quoted inside the second banner's text.
        QCOMPARE(f.banners, (QList<SeenBanner>{{"add App Successful", "", green},
                                               {"Failed", "Not saved: the app-ads line (refused: no).", red}}));
    }

    void refusedStatusChangeStillReloads()
    {
        ControllerFixture f;
        f.signIn();
        f.backend.on("/change_app_status", FakeBackend::envelope(409, "not allowed"));
        f.backend.on("/get_all_apps", FakeBackend::envelope(200, applicationPage(1, 1, 1)));
        QCOMPARE(finish(ChangeApplicationStatusController(f.page, 1, "accepted", "").changeAppStatus()), QString());
        // The admin list is reloaded despite the 409 refusal, and the route is left on /start.
        QTRY_COMPARE(f.session().adminApplications.get().size(), 1u);
        settle();
        QCOMPARE(f.routes(), QStringList{"/start"});
        QCOMPARE(f.banners.first(), (SeenBanner{"Failed", "The status was not changed: not allowed", red}));
    }

    void acceptanceStartsThreeControllersAtOnce()
    {
        ControllerFixture f;
        f.signIn();
        f.backend.on("/change_app_status", FakeBackend::envelope(200, "ok"));
        f.backend.on("/get_all_apps", FakeBackend::envelope(200, applicationPage(1, 1, 1)));
        f.backend.on("/set_admob_id", FakeBackend::envelope(200, "ok"));
        f.backend.on("/set_txt_content", FakeBackend::envelope(200, "ok"));
        f.backend.on("/set_app_thumbnail", FakeBackend::envelope(200, "ok"));
        f.backend.on("/set_app_screenshots", FakeBackend::envelope(200, "ok"));
        // A /review page is pushed and all three controllers are bound to it.
        f.navigator->pushNow(PageRoute{{QStringLiteral("/review"), {}}, [] { return new QWidget; }});
        QWidget *review = f.navigator->currentPage();
        // All three operations are created before any is finished, so their requests can run
        // together.
        auto a = ChangeApplicationStatusController(review, 1, "accepted", "").changeAppStatus();
        auto b = SetAdmobAppIdController(review, QStringLiteral("ca-app-pub-1~2"), QStringLiteral("line"), 1).setAdmobId();
        auto c = AttachStoreImagesController(review, "t.png", {"a.png", "b.png"}, 1).setImageData();
        QCOMPARE(finish(std::move(a)), QString());
        QCOMPARE(finish(std::move(b)), QString());
        QCOMPARE(finish(std::move(c)), QString());
        QTRY_COMPARE(f.backend.requestsTo("/get_all_apps").size(), 1);
        // settle(300) gives the remaining requests time to run before the counts are checked.
        settle(300);
        // Only /start remains, so the review page was closed.
        QCOMPARE(f.routes(), QStringList{"/start"});
        // Each endpoint was asked once, although three controllers worked on the same application
        // id.
        QCOMPARE(f.backend.requestsTo("/set_app_screenshots").size(), 1);
        QCOMPARE(f.backend.requestsTo("/set_admob_id").size(), 1);
        QCOMPARE(f.backend.requestsTo("/set_app_thumbnail").size(), 1);
        QCOMPARE(f.leakedSecrets(), QStringList());
    }

    void panelListBlanksTheOAuthTokens()
    {
        ControllerFixture f;
        f.signIn();
        // Token strings at the top level and a number nested under "secret" let the test see both
        // kinds of value blanked.
        const Json panels = Json::array({Json{{"id", 1},
                                              {"name", "main"},
                                              {"access_token", "planted-access"},
                                              {"refresh_token", "planted-refresh"},
                                              {"secret", Json{{"refresh_token", 5}}}}});
        f.backend.on("/get_panels", FakeBackend::envelope(200, panels));
        QString seen;
        QCOMPARE(finish(LoadPanelsController(f.page).getPanel([&] { seen += "success"; }, [&] { seen += "failure"; })),
                 QString());
        // Checked without settle, so the success callback has run by the time finish returns.
        QCOMPARE(seen, QStringLiteral("success"));
        const Json &stored = f.session().panels.get();
        // String tokens become empty strings and the nested number becomes 0, while other fields
        // such as the name are kept.
        QCOMPARE(stored[0]["access_token"], "");
        QCOMPARE(stored[0]["refresh_token"], "");
        QCOMPARE(stored[0]["secret"]["refresh_token"], 0);
        QCOMPARE(stored[0]["name"], "main");
        // Nor do the box files hold them.
        finish(BoxStore::closeAll());
        QDirIterator files(f.dir.path(), QDir::Files, QDirIterator::Subdirectories);
        int scanned = 0;
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            QVERIFY(!bytes.contains("planted-access"));
            QVERIFY(!bytes.contains("planted-refresh"));
            ++scanned;
        }
        // At least one file must have been read, or the scan would pass with nothing to search.
        QVERIFY(scanned > 0);
    }

    void panelListFailures_data()
    {
        QTest::addColumn<FakeBackend::Reply>("reply");
        QTest::addColumn<int>("banners");
        // A refusal and an HTTP failure each give the failure callback and exactly one banner.
        QTest::newRow("refused") << FakeBackend::envelope(403, "no") << 1;
        QTest::newRow("http failure") << FakeBackend::Reply{.status = 500, .body = "x"} << 1;
    }
    void panelListFailures()
    {
        QFETCH(FakeBackend::Reply, reply);
        QFETCH(int, banners);
        ControllerFixture f;
        f.signIn();
        f.backend.on("/get_panels", reply);
        QString seen;
        QCOMPARE(finish(LoadPanelsController(f.page).getPanel([&] { seen += "success"; }, [&] { seen += "failure"; })),
                 QString());
        settle();
        QCOMPARE(seen, QStringLiteral("failure"));
        QCOMPARE(f.banners.size(), banners);
    }

    void adUnitTokenReloadsTheAdminList()
    {
        ControllerFixture f;
        f.signIn();
        f.backend.on("/set_adunit_token", FakeBackend::envelope(200, "set"));
        f.backend.on("/get_all_apps", FakeBackend::envelope(200, applicationPage(1, 1, 1)));
        bool ok = false;
        // Only a success callback is given; the failure callback is left empty.
        QCOMPARE(finish(SetAdUnitTokenController(f.page, 8, "ca-app-pub-1/2").add([&] { ok = true; }, {})), QString());
        // The token shows on the admin's list; the reload tells nothing of its own.
        QTRY_COMPARE(f.backend.requestsTo("/get_all_apps").size(), 1);
        QVERIFY(ok);
        // Only the admin list is reloaded; the publisher list at /get_user_apps is never asked.
        QCOMPARE(f.backend.requestsTo("/get_user_apps").size(), 0);
        QTRY_COMPARE(f.session().adminApplications.get().size(), 1u);
        settle();
        // The single banner carries the server's text "set".
        QCOMPARE(f.banners, (QList<SeenBanner>{{"add ddUnit Successful", "set", green}}));
    }
};

QUILLET_TEST(AdminControllersTest)
#include "AdminControllersTest.moc"

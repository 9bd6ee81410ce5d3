/*
 * Runs the admin console against a seeded DemoServer and checks that a first-review acceptance, an
 * ad unit token and a hard delete are stored there, by reloading the admin application list from
 * that server. Each test builds an AdminFixture first and a Demo second. It then repoints only the
 * base address at the demo server with pointAt, so the fixture's other settings stay as they were.
 * appNamed and reload read and refresh the session's admin application list, and every check goes
 * through that list.
 */
#include "AdminFixture.h"

#include <QTest>

#include "DemoServer.h"
#include "TestRegistry.h"
#include "admin/AdminApplicationList.h"
#include "admin/AdminAdUnitsScreen.h"
#include "admin/InitialReviewForm.h"
#include "admin/ApplicationReviewScreen.h"
#include "common/JsonText.h"
#include "controllers/admin/LoadAdminApplicationsController.h"
#include "viewkit/AlertDialog.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/PillButton.h"
#include "viewkit/InputField.h"
#include "viewkit/GradientButton.h"

// The admin console against the seeded demo backend: what the administrator decides is what
// the backend then holds.
class AdminDemoFlowTest : public QObject
{
    Q_OBJECT

    struct Demo
    {
        // Declared before server, so it is destroyed after it: the data directory outlives the
        // server that writes into it.
        TempDataDir data;
        DemoServer server;
        Demo()
        {
            DemoServerOptions options;
            options.dataDir = data.path().toStdString();
            options.seed = true;
            options.adminUser = "admin";
            options.adminPassword = "Admin#Pass1";
            options.cheapPasswordHashing = true;
            // Server log lines are dropped.
            options.log = [](const std::string &) {};
            server.start(options);
        }
    };

    static void pointAt(const Demo &demo)
    {
        // Copies the current settings and writes them back with only baseUrl changed.
        Settings s = Settings::current();
        s.baseUrl = QString::fromStdString(demo.server.baseUrl());
        Settings::setCurrent(s);
    }

    static Json appNamed(AdminFixture &f, const std::string &name)
    {
        // Returns the first application with that name, or a null Json when none matches.
        for (const Json &app : f.session().adminApplications.get())
            if (app.value("name", "") == name)
                return app;
        return Json();
    }

    static void reload(AdminFixture &f)
    {
        // Sends get_all_apps with the top page as context and waits on it with finish, so the
        // session list holds what the server has at that moment.
        finish(LoadAdminApplicationsController(f.navigator->currentPage()).getApplicationList());
    }

private Q_SLOTS:
    void firstReviewAcceptanceReachesTheBackend()
    {
        AdminFixture f;
        Demo demo;
        pointAt(demo);
        reload(f);
        const Json app = appNamed(f, "Weather Pal");
        // The seeded record must still be in init before the review starts.
        QCOMPARE(app.value("status", ""), std::string("init"));

        auto *page = f.open(new ApplicationReviewScreen(
                                QStringLiteral("init"), QStringLiteral("Weather Pal"), QString(), app["id"].get<qint64>(),
                                JsonText::stringOf(app["url"]), QString(), QString(), QStringLiteral("ANDROID")),
                            QStringLiteral("/AdminVerificationScreen_app"));
        // The test relies on the screen's form being the first-review form.
        auto *form = qobject_cast<InitialReviewForm *>(page->form());
        // Waits up to 15 s for scraping to finish, since the next two checks need the thumbnail
        // and screenshots it yields.
        QTRY_VERIFY_WITH_TIMEOUT(form->isScrapingDone(), 15000);
        QVERIFY(!form->thumbnail().isEmpty());
        QVERIFY(!form->screenshots().isEmpty());
        form->findChild<InputField *>(QStringLiteral("pubTokenField"))
            ->setText(QStringLiteral("ca-app-pub-1234567890123456~1000000999"));
        form->findChild<InputField *>(QStringLiteral("pubTxtField"))
            ->setText(QStringLiteral("adnetwork.test, pub-1234567890123456, DIRECT"));
        form->findChild<GradientButton *>(QStringLiteral("acceptButton"))->press();
        // Acceptance pops the review page: routes() settles 50 ms on each poll, and polling goes
        // on until only the start route is left.
        QTRY_COMPARE_WITH_TIMEOUT(f.routes(), QStringList{"/start"}, 10000);
        // The image and AdMob id requests run on; their banners may be gone with the page.
        auto landed = [&f] {
            reload(f);
            const Json app = appNamed(f, "Weather Pal");
            return app.contains("screenshots") && !app["screenshots"].empty() && !app.value("txt_content", "").empty();
        };
        // Each poll reloads from the server, so the wait ends once screenshots and txt_content
        // have both arrived there.
        QTRY_VERIFY_WITH_TIMEOUT(landed(), 10000);
        const Json after = appNamed(f, "Weather Pal");
        // Accepting an init record with a txt line leaves it in pending_txt.
        QCOMPARE(after.value("status", ""), std::string("pending_txt"));
        QCOMPARE(after.value("txt_content", ""), std::string("adnetwork.test, pub-1234567890123456, DIRECT"));
        QVERIFY(after.contains("screenshots") && !after["screenshots"].empty());
        // The empty-string default keeps get<std::string> from reading a missing thumbnail.
        QVERIFY(!after.value("thumbnail", Json("")).get<std::string>().empty());
    }

    void tokenAndHardDeleteReachTheBackend()
    {
        AdminFixture f;
        Demo demo;
        pointAt(demo);
        reload(f);
        Json app;
        // There is no break, so the last record with two or more ad units is the one chosen.
        for (const Json &candidate : f.session().adminApplications.get())
            if (candidate.contains("adunits") && candidate["adunits"].size() >= 2)
                app = candidate;
        // Without such a record app stays null and the test stops here.
        QVERIFY(app.is_object());
        // A copy taken before any change, so the ids checked at the end are the original ones.
        const Json units = app["adunits"];
        auto *page = f.open(new AdminAdUnitsScreen(app["id"].get<qint64>(), units));
        // The end checks treat the first card as units[0] and the second as units[1].
        const QList<QWidget *> cards = page->findChildren<QWidget *>(QStringLiteral("adUnitCard"));

        cards.at(0)->findChild<PillButton *>(QStringLiteral("addTokenButton"))->press();
        // Lets the token dialog appear before it is looked up on the window.
        settle(20);
        AlertDialog *dialog = f.window.findChild<AlertDialog *>();
        QVERIFY(dialog);
        dialog->findChild<InputField *>(QStringLiteral("tokenField"))->setText(QStringLiteral("ca-app-pub-1/42"));
        dialog->findChild<ConfirmButton *>(QStringLiteral("addTokenConfirm"))->press();
        QTRY_VERIFY_WITH_TIMEOUT(f.banners.contains(QStringLiteral("add ddUnit Successful")), 10000);

        auto *remove = cards.at(1)->findChild<PillButton *>(QStringLiteral("deleteButton"));
        // Cleared so that the wait below needs a banner shown after the delete, not the one left
        // from the token.
        f.banners.clear();
        remove->press();
        ConfirmButton *confirm = nullptr;
        // Polls until the confirmation button exists, assigning it as soon as it is found.
        QTRY_VERIFY((confirm = f.window.findChild<ConfirmButton *>(QStringLiteral("adminConfirmButton"))));
        confirm->press();
        QTRY_VERIFY_WITH_TIMEOUT(f.banners.contains(QStringLiteral("add ddUnit Successful")), 10000);

        reload(f);
        const Json after = appNamed(f, app["name"].get<std::string>());
        bool tokenSet = false;
        // Starts true and turns false only if the deleted unit's id is still listed; tokenSet
        // instead needs the first unit to be present with the new token.
        bool deletedGone = true;
        for (const Json &unit : after["adunits"]) {
            if (unit["id"] == units[0]["id"])
                tokenSet = unit.value("token", Json("")) == Json("ca-app-pub-1/42");
            if (unit["id"] == units[1]["id"])
                deletedGone = false;
        }
        QVERIFY(tokenSet);
        QVERIFY(deletedGone);
    }
};

QUILLET_TEST(AdminDemoFlowTest)
#include "AdminDemoFlowTest.moc"

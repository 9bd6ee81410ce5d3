// An administrator's day against the seeded demo backend, driven through the real widgets:
// both reviews decided both ways, a token that the publisher then sees, a hard delete, the
// panels, and a new client version that stops the publisher's next start on the splash.
#include <QTest>

#include "JourneyClient.h"
#include "JourneySupport.h"
#include "TestRegistry.h"
#include "admin/InitialReviewForm.h"
#include "common/Console.h"
#include "screens/login/LoginScreen.h"
#include "shell/SplashScreen.h"
#include "viewkit/LoadingButton.h"

namespace {


// Runs a helper that checks as it goes, and stops the journey where the helper failed.
#define STEP(call)                                                                                                 \
    do {                                                                                                           \
        call;                                                                                                      \
        if (QTest::currentTestFailed())                                                                            \
            return;                                                                                                \
    } while (false)
// These credentials seed the demo server's administrator. The password is also added to the
// secrets scanned at the end.
const std::string adminUser = "journey_admin";
const QString adminPassword = QStringLiteral("Admin#Journey7");
// The token typed for a unit that has none. The publisher's screen must later show exactly this
// text.
const QString unitToken = QStringLiteral("ca-app-pub-1234567890123456/7700000001");

// get<std::int64_t> throws when id is missing or not a number. The id goes out as a decimal
// string, the form app_id takes in the requests below.
std::string idOf(const Json &record)
{
    return std::to_string(record["id"].get<std::int64_t>());
}

// Returns an empty string when the key is absent or not a string, so comparisons on a partial
// record never throw.
std::string textOf(const Json &record, const char *key)
{
    return record.contains(key) && record[key].is_string() ? record[key].get<std::string>() : std::string();
}

// The admin list as the backend holds it, for checking what a decision left there.
Json allApps(BackendClient &backend, const std::string &adminToken)
{
    // Asks for one page of up to 100 applications and returns the data array inside msg.
    return backend.post("/get_all_apps", {{"count", "100"}, {"page", "1"}}, adminToken)["msg"]["data"];
}

// Returns the first application with that exact name, or a null Json when none matches. Callers
// test that with is_null or an empty textOf.
Json adminApp(BackendClient &backend, const std::string &adminToken, const std::string &name)
{
    for (const Json &app : allApps(backend, adminToken))
        if (textOf(app, "name") == name)
            return app;
    return Json();
}

} // namespace

class AdminJourneyTest : public QObject
{
    Q_OBJECT

    // The card of one application on the admin list, found by what it shows.
    static QWidget *adminCard(JourneyClient &client, const QString &name)
    {
        // The card is matched by object name and by its shown text, "app :  " with two spaces
        // followed by the name.
        return shownWith(client.window.get(), QStringLiteral("adminAppCard"), QStringLiteral("app :  ") + name);
    }

    static QString statusOn(JourneyClient &client, const QString &name)
    {
        QWidget *card = adminCard(client, name);
        // Empty when the card is not on screen, so polls on the status simply stay false until the
        // list has loaded.
        return card ? shownText(card->findChild<QWidget *>(QStringLiteral("statusLine"))) : QString();
    }

    // Signs in on the login page the way a person does.
    static void logIn(JourneyClient &client, const QString &user, const QString &password)
    {
        // Requires the login route alone on the stack and the form in Login mode before typing,
        // then waits for the home route to replace it.
        QTRY_COMPARE_WITH_TIMEOUT(client.routes(), QStringList{"/sighUp_app"}, journeyWait);
        auto *login = qobject_cast<LoginScreen *>(client.page());
        QVERIFY(login);
        QCOMPARE(login->formMode(), int(LoginScreen::Login));
        TYPE(client.shown<InputField>(QStringLiteral("loginUserName")), user);
        TYPE(client.shown<InputField>(QStringLiteral("loginPassword")), password);
        CLICK(login->confirmButton());
        QTRY_COMPARE_WITH_TIMEOUT(client.routes(), QStringList{"/Home_app"}, journeyWait);
    }

    // From the home shell to one page of the admin hub.
    static void openFromHub(JourneyClient &client, const char *button, const QString &route)
    {
        QTRY_VERIFY_WITH_TIMEOUT(client.shown(QStringLiteral("navigation_admin")), journeyWait);
        CLICK(client.shown(QStringLiteral("navigation_admin")));
        QTRY_VERIFY_WITH_TIMEOUT(client.shown(QStringLiteral("AdminUsersList")), journeyWait);
        // The hub's child button is found by the object name passed in, so one helper opens each
        // admin page.
        CLICK(client.shown(QStringLiteral("AdminUsersList"))->findChild<QWidget *>(QString::fromLatin1(button)));
        // Only the top of the stack is compared, since the hub stays beneath it.
        QTRY_COMPARE_WITH_TIMEOUT(client.routes().last(), route, journeyWait);
    }

    static void backHome(JourneyClient &client)
    {
        // A pop lands after the current frame: one page at a time.
        while (client.routes().size() > 1) {
            const qsizetype depth = client.routes().size();
            client.navigator()->pop();
            // Each pop is confirmed by a shrinking depth before the next, so the loop never pops
            // twice in one frame.
            QTRY_VERIFY_WITH_TIMEOUT(client.routes().size() < depth, journeyWait);
        }
        QTRY_COMPARE_WITH_TIMEOUT(client.routes(), QStringList{"/Home_app"}, journeyWait);
    }

    static void openReview(JourneyClient &client, const QString &name)
    {
        QTRY_VERIFY_WITH_TIMEOUT(adminCard(client, name), journeyWait);
        CLICK(adminCard(client, name)->findChild<QWidget *>(QStringLiteral("goForButton")));
        QTRY_COMPARE_WITH_TIMEOUT(client.routes().last(), QStringLiteral("/AdminVerificationScreen_app"), journeyWait);
    }

    // A decision closes the review page and the list shows the new status.
    static void decide(JourneyClient &client, const QString &name, const char *button, const QString &status)
    {
        CLICK(client.shown(QString::fromLatin1(button)));
        QTRY_COMPARE_WITH_TIMEOUT(client.routes().last(), QStringLiteral("/AdminApplicationList_app"), journeyWait);
        // An acceptance's AdMob-id answer empties the stored list; when it comes after the reload
        // that the status change started, the list stays empty and the admin opens it again.
        if (!QTest::qWaitFor([&] { return statusOn(client, name).contains(status); }, 10000)) {
            backHome(client);
            openFromHub(client, "applicationListButton", QStringLiteral("/AdminApplicationList_app"));
            // Failures inside the helpers return only from those helpers, so this one must be
            // checked here.
            if (QTest::currentTestFailed())
                return;
        }
        // On failure, the message shows the status text the card actually shows.
        QTRY_VERIFY2_WITH_TIMEOUT(statusOn(client, name).contains(status), qPrintable(statusOn(client, name)), journeyWait);
    }

private Q_SLOTS:
    void administratorFromReviewsToANewVersion()
    {
        // The console, the message output and every token sent are captured from here on, for the
        // secret scan at the end.
        Console::Capture console(true);
        canary::OutputCapture output(quietCategories());
        SentTokens sentTokens;
        JourneyServer demo(true, adminUser, adminPassword.toStdString());
        BackendClient backend(demo.server.port());
        const DemoCredentials demoPublisher = demo.server.publisher();
        // These tokens come from direct backend logins. They let the test read the server's state
        // without the UI, and an empty one means a login failed.
        const std::string publisher = backend.login(demoPublisher.user, demoPublisher.password);
        const std::string adminToken = backend.login(adminUser, adminPassword.toStdString());
        QVERIFY(!publisher.empty() && !adminToken.empty());
        // Separate data directories let the administrator's stored session be reopened later while
        // the publisher's stays apart.
        TempDataDir adminData;
        TempDataDir publisherData;

        // The publisher sends both refused applications in again, so each review has two to decide.
        const Json chef = backend.appNamed(publisher, "Pocket Chef");
        // value("code", 0) reads a missing code as 0, so the resubmission must answer with an
        // explicit 200.
        QCOMPARE(backend.post("/edit_app", {{"app_id", idOf(chef)}, {"name", "Pocket Chef"},
                                            {"description", textOf(chef, "description")}, {"url", textOf(chef, "url")},
                                            {"platform", "ANDROID"}}, publisher).value("code", 0), 200);
        const Json party = backend.appNamed(publisher, "Block Party");
        // Resubmits Block Party's app-ads.txt URL, which puts it back into the second review.
        QCOMPARE(backend.post("/provide_txt", {{"app_id", idOf(party)}, {"txt_url", textOf(party, "txt_url")}}, publisher)
                     .value("code", 0), 200);

        {
            JourneyClient client(adminData.path(), demo.baseUrl());
            QVERIFY(client.opened);
            STEP(logIn(client, QString::fromStdString(adminUser), adminPassword));
            STEP(openFromHub(client, "applicationListButton", QStringLiteral("/AdminApplicationList_app")));
            // The list loads asynchronously, so the first status is polled. The other three are
            // then checked at once.
            QTRY_VERIFY_WITH_TIMEOUT(statusOn(client, QStringLiteral("Weather Pal")).contains("(under review)"), journeyWait);
            QVERIFY(statusOn(client, QStringLiteral("Pocket Chef")).contains("(under review)"));
            QVERIFY(statusOn(client, QStringLiteral("Star Sorter")).contains("(check app-ads.txt)"));
            QVERIFY(statusOn(client, QStringLiteral("Block Party")).contains("(check app-ads.txt)"));

            // First review, accepted: the network's ids and the store pictures go with it.
            STEP(openReview(client, QStringLiteral("Weather Pal")));
            auto *first = client.shown<InitialReviewForm>(QStringLiteral("FirstAdminVerification"));
            QVERIFY(first);
            // Typing waits until scraping is done, and the scraped thumbnail must not be empty.
            QTRY_VERIFY_WITH_TIMEOUT(first->isScrapingDone(), journeyWait);
            QVERIFY(!first->thumbnail().isEmpty());
            TYPE(client.shown<InputField>(QStringLiteral("pubTokenField")),
                 QStringLiteral("ca-app-pub-1234567890123456~1000000999"));
            TYPE(client.shown<InputField>(QStringLiteral("pubTxtField")),
                 QStringLiteral("adnetwork.test, pub-1234567890123456, DIRECT"));
            STEP(decide(client, QStringLiteral("Weather Pal"), "acceptButton", QStringLiteral("(verify your app)")));
            // The screenshots and the txt content reach the server after the decision, so this
            // reads the server each time it is polled.
            const auto imagesLanded = [&] {
                const Json app = adminApp(backend, adminToken, "Weather Pal");
                return app.contains("screenshots") && app["screenshots"].is_array() && !app["screenshots"].empty()
                    && !textOf(app, "txt_content").empty();
            };
            QTRY_VERIFY_WITH_TIMEOUT(imagesLanded(), journeyWait);
            Json app = adminApp(backend, adminToken, "Weather Pal");
            // Accepting the first review must leave the app at pending_txt with the typed txt line
            // stored.
            QCOMPARE(textOf(app, "status"), std::string("pending_txt"));
            QCOMPARE(textOf(app, "txt_content"), std::string("adnetwork.test, pub-1234567890123456, DIRECT"));

            // First review, refused with a reason.
            STEP(openReview(client, QStringLiteral("Pocket Chef")));
            TYPE(client.shown<InputField>(QStringLiteral("reasonField")), QStringLiteral("The store page shows another application."));
            STEP(decide(client, QStringLiteral("Pocket Chef"), "rejectButton", QStringLiteral("(Not accepted)")));
            app = adminApp(backend, adminToken, "Pocket Chef");
            // A refusal at the first review stores its own status and keeps the typed reason word
            // for word.
            QCOMPARE(textOf(app, "status"), std::string("admin_reject_init"));
            QCOMPARE(textOf(app, "rejection_reason"), std::string("The store page shows another application."));

            // Second review, accepted: the simulated network approves at once.
            STEP(openReview(client, QStringLiteral("Star Sorter")));
            STEP(decide(client, QStringLiteral("Star Sorter"), "acceptButton", QStringLiteral("admob approval")));
            QCOMPARE(textOf(adminApp(backend, adminToken, "Star Sorter"), "status"), std::string("pending_admob_approval"));
            // The publisher's view of the app, read with the publisher's token, must turn
            // APPROVED.
            QTRY_COMPARE_WITH_TIMEOUT(
                textOf(backend.appNamed(publisher, "Star Sorter")["admob_data"], "appApprovalState"), std::string("APPROVED"), journeyWait);

            // Second review, refused with a reason.
            STEP(openReview(client, QStringLiteral("Block Party")));
            TYPE(client.shown<InputField>(QStringLiteral("reasonField")), QStringLiteral("The app-ads.txt line is missing."));
            STEP(decide(client, QStringLiteral("Block Party"), "rejectButton", QStringLiteral("(not accepted)")));
            app = adminApp(backend, adminToken, "Block Party");
            // Refusing the second review gives a different status from the first refusal, and the
            // reason is stored again.
            QCOMPARE(textOf(app, "status"), std::string("admin_reject_txt"));
            QCOMPARE(textOf(app, "rejection_reason"), std::string("The app-ads.txt line is missing."));

            // A token for the unit that has none, and the unit the publisher deleted goes for good.
            const Json garden = adminApp(backend, adminToken, "Word Garden");
            // Zero stands for a unit not found, which the QVERIFY below turns into a failure.
            qint64 nativeId = 0, openerId = 0;
            for (const Json &unit : garden["adunits"]) {
                if (textOf(unit, "name") == "Shop native")
                    nativeId = unit["id"].get<qint64>();
                if (textOf(unit, "name") == "Old opener")
                    openerId = unit["id"].get<qint64>();
            }
            QVERIFY(nativeId && openerId);
            QVERIFY(adminCard(client, QStringLiteral("Word Garden")));
            CLICK(adminCard(client, QStringLiteral("Word Garden"))->findChild<QWidget *>(QStringLiteral("adUnitButton")));
            QTRY_COMPARE_WITH_TIMEOUT(client.routes().last(), QStringLiteral("/Admin_AddUnitScreen"), journeyWait);
            QWidget *native = shownWith(client.window.get(), QStringLiteral("adUnitCard"), QStringLiteral("Shop native"));
            QVERIFY(native);
            QVERIFY(shownText(native).contains(QStringLiteral("no Token")));
            CLICK(native->findChild<QWidget *>(QStringLiteral("addTokenButton")));
            QTRY_VERIFY_WITH_TIMEOUT(client.shown<InputField>(QStringLiteral("tokenField")), journeyWait);
            TYPE(client.shown<InputField>(QStringLiteral("tokenField")), unitToken);
            // Banners are cleared so that sawBanner can only match the one this confirmation
            // raises.
            client.banners.clear();
            CLICK(client.shown(QStringLiteral("addTokenConfirm")));
            QTRY_VERIFY_WITH_TIMEOUT(client.sawBanner(QStringLiteral("add ddUnit Successful")), journeyWait);
            // Reads the server again on each call and returns the unit with that id, or a null
            // Json once it is gone.
            const auto unitOf = [&](qint64 id) {
                const Json app = adminApp(backend, adminToken, "Word Garden");
                for (const Json &unit : app["adunits"])
                    if (unit["id"].get<qint64>() == id)
                        return unit;
                return Json();
            };
            QCOMPARE(QString::fromStdString(textOf(unitOf(nativeId), "token")), unitToken);
            client.banners.clear();

            QWidget *opener = shownWith(client.window.get(), QStringLiteral("adUnitCard"), QStringLiteral("Old opener"));
            QVERIFY(opener);
            auto *remove = opener->findChild<LoadingButton *>(QStringLiteral("deleteButton"));
            CLICK(remove);
            QTRY_VERIFY_WITH_TIMEOUT(client.shown(QStringLiteral("adminConfirmButton")), journeyWait);
            CLICK(client.shown(QStringLiteral("adminConfirmButton")));
            // Deleting a unit confirms with the same banner text that adding a token uses.
            QTRY_VERIFY_WITH_TIMEOUT(client.sawBanner(QStringLiteral("add ddUnit Successful")), journeyWait);
            // The server is checked only after the button stops loading. The deleted unit must be
            // gone and the other unit kept.
            QTRY_VERIFY_WITH_TIMEOUT(!remove->isLoading(), journeyWait);
            QVERIFY(unitOf(openerId).is_null());
            QVERIFY(!unitOf(nativeId).is_null());

            // The panels: listed, one added, and listed again with it.
            STEP(backHome(client));
            STEP(openFromHub(client, "panelListButton", QStringLiteral("/PanelList")));
            // Only visible cards count, so cards left on pages that are not shown cannot change
            // the total.
            const auto panelCards = [&client] {
                QList<QWidget *> shown;
                for (QWidget *card : client.window->findChildren<QWidget *>(QStringLiteral("panelCard")))
                    if (card->isVisible())
                        shown << card;
                return shown;
            };
            // The server's panel count before the addition, to compare with the cards on screen.
            const qsizetype before = backend.post("/get_panels", Json::object(), adminToken)["msg"].size();
            QCOMPARE(panelCards().size(), before);
            CLICK(client.shown(QStringLiteral("addPanelButton")));
            QTRY_COMPARE_WITH_TIMEOUT(client.routes().last(), QStringLiteral("/addPanel"), journeyWait);
            TYPE(client.shown<InputField>(QStringLiteral("panelNameField")), QStringLiteral("Journey panel"));
            auto *add = client.shown<LoadingButton>(QStringLiteral("addButton"));
            CLICK(add);
            // The server's count is polled first, then the button must stop loading before the new
            // panel is read back.
            QTRY_COMPARE_WITH_TIMEOUT(qsizetype(backend.post("/get_panels", Json::object(), adminToken)["msg"].size()), before + 1, journeyWait);
            QTRY_VERIFY_WITH_TIMEOUT(!add->isLoading(), journeyWait);
            const Json panels = backend.post("/get_panels", Json::object(), adminToken)["msg"];
            // The new panel must be the last one in the server's list.
            QCOMPARE(textOf(panels.back(), "name"), std::string("Journey panel"));
            STEP(backHome(client));
            STEP(openFromHub(client, "panelListButton", QStringLiteral("/PanelList")));
            // The list is reopened so it loads again and must show the new count.
            QTRY_COMPARE_WITH_TIMEOUT(panelCards().size(), before + 1, journeyWait);
            QVERIFY(shownWith(client.window.get(), QStringLiteral("panelCard"), QStringLiteral("Journey panel")));
        }

        // The publisher signs in on another client and finds the token on its ad unit.
        {
            // The publisher uses its own data directory, so nothing from the admin session carries
            // over.
            JourneyClient client(publisherData.path(), demo.baseUrl());
            QVERIFY(client.opened);
            STEP(logIn(client, QString::fromStdString(demoPublisher.user), QString::fromStdString(demoPublisher.password)));
            // A publisher must not get the admin navigation button.
            QVERIFY(!client.shown(QStringLiteral("navigation_admin")));
            CLICK(client.shown(QStringLiteral("navigation_pieChart")));
            QTRY_VERIFY_WITH_TIMEOUT(client.shown(QStringLiteral("FormsScreen")), journeyWait);
            CLICK(client.shown(QStringLiteral("FormsScreen"))->findChild<QWidget *>(QStringLiteral("applicationListButton")));
            QTRY_COMPARE_WITH_TIMEOUT(client.routes().last(), QStringLiteral("/ApplicationList"), journeyWait);
            QTRY_VERIFY_WITH_TIMEOUT(shownWith(client.window.get(), QStringLiteral("applicationCard"), QStringLiteral("Word Garden")), journeyWait);
            QWidget *garden = shownWith(client.window.get(), QStringLiteral("applicationCard"), QStringLiteral("Word Garden"));
            CLICK(garden->findChild<QWidget *>(QStringLiteral("adUnitButton")));
            QTRY_COMPARE_WITH_TIMEOUT(client.routes().last(), QStringLiteral("/AddUnitScreen"), journeyWait);
            QTRY_VERIFY_WITH_TIMEOUT(shownWith(client.window.get(), QStringLiteral("adUnitToken"), unitToken), journeyWait);
        }

        // The administrator comes back from the stored session and publishes a new version.
        {
            JourneyClient client(adminData.path(), demo.baseUrl());
            QVERIFY(client.opened);
            // Reopening the admin data directory must land straight on the home route with no
            // login, from the stored session.
            QTRY_COMPARE_WITH_TIMEOUT(client.routes(), QStringList{"/Home_app"}, journeyWait);
            STEP(openFromHub(client, "versionButton", QStringLiteral("/AdminVersionScreen")));
            QCOMPARE(shownText(client.shown(QStringLiteral("currentVersion"))), QStringLiteral("0.0.1"));
            CLICK(client.shown(QStringLiteral("addForUpdateButton")));
            QTRY_VERIFY_WITH_TIMEOUT(client.shown<InputField>(QStringLiteral("versionField")), journeyWait);
            TYPE(client.shown<InputField>(QStringLiteral("versionField")), QStringLiteral("0.0.2"));
            CLICK(client.shown(QStringLiteral("confirmVersion")));
            QTRY_VERIFY_WITH_TIMEOUT(client.shown(QStringLiteral("adminConfirmButton")), journeyWait);
            CLICK(client.shown(QStringLiteral("adminConfirmButton")));
            // The new version is confirmed on the server with the publisher's token, so publishers
            // see 0.0.2 as well.
            QTRY_COMPARE_WITH_TIMEOUT(textOf(backend.post("/get_version", Json::object(), publisher)["msg"], "version"),
                                      std::string("0.0.2"), journeyWait);
        }

        // The publisher's next start stops on the splash and asks for the update.
        {
            JourneyClient client(publisherData.path(), demo.baseUrl());
            QVERIFY(client.opened);
            // The update marker stored in appVersion is what keeps this start on the splash.
            QTRY_COMPARE_WITH_TIMEOUT(client.session().appVersion.get(), SplashScreen::updateMarker(), journeyWait);
            QTRY_VERIFY_WITH_TIMEOUT(client.sawBanner(QStringLiteral("update required / please update the app")), journeyWait);
            auto *splash = qobject_cast<SplashScreen *>(client.page());
            QVERIFY(splash);
            QTRY_VERIFY_WITH_TIMEOUT(splash->shownContent().labels.contains(QStringLiteral(" ^^update the app !^^")), journeyWait);
            QVERIFY(!splash->shownContent().title.contains(QStringLiteral("welcome")));
            // Nothing moves on from here.
            settleFor(1000);
            // After a second of waiting the stack must still hold only the splash route.
            QCOMPARE(client.routes(), QStringList{"/"});
        }

        // No password, bearer token or OAuth client secret in anything the clients wrote.
        const canary::OutputCapture::Output written = output.stop();
        // At least one bearer token must have been seen, so the token part of the scan has
        // something to look for.
        QVERIFY(sentTokens.count() > 0);
        canary::Secrets secrets = sentTokens.secrets();
        secrets.append({QStringLiteral("admin password"), adminPassword.toUtf8()});
        secrets.append({QStringLiteral("publisher password"), QByteArray::fromStdString(demoPublisher.password)});
        secrets.append({QStringLiteral("client secret"), QByteArray(JourneyClient::clientSecret)});
        QStringList found;
        found << canary::hits(QStringLiteral("console"), console.lines().join(u'\n').toUtf8(), secrets);
        found << canary::hits(QStringLiteral("message handler"), written.handler, secrets);
        found << canary::hits(QStringLiteral("stdout/stderr"), written.streams, secrets);
        found << canary::hitsInFiles(QStringLiteral("admin data directory"), adminData.path(), secrets);
        found << canary::hitsInFiles(QStringLiteral("publisher data directory"), publisherData.path(), secrets);
        // Every hit names its source and the secret found, and all hits are joined into the
        // failure message.
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }
};

QUILLET_TEST(AdminJourneyTest)
#include "AdminJourneyTest.moc"

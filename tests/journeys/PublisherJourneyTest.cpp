// A publisher's first days, driven through the real widgets against the demo backend in this
// process: sign-up, verification, personal details, an application through both reviews, two ad
// units with statistics, the wallet, logout, and a restart that signs in from the stored session.
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include "JourneyClient.h"
#include "JourneySupport.h"
#include "TestRegistry.h"
#include "common/Console.h"
#include "metrics/MetricNames.h"
#include "metrics/Payout.h"
#include "screens/dashboard/EarningsOverviewCard.h"
#include "screens/dashboard/ChartsScreen.h"
#include "screens/dashboard/DashboardScreen.h"
#include "screens/dashboard/FigureGrid.h"
#include "screens/dashboard/LineChartCard.h"
#include "screens/dashboard/PeriodFiguresCard.h"
#include "screens/dashboard/FigureTile.h"
#include "screens/login/LoginScreen.h"
#include "screens/dashboard/OnboardingChecklist.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/CardLinkButton.h"
#include "viewkit/TextLinkRow.h"
#include "viewkit/InputField.h"
#include "viewkit/MarkupLabel.h"

namespace {

// Returns true only when some digit from 1 to 9 appears, so a figure counts as zero whatever its
// separators or symbols are: "0.00" gives false, "0.05" gives true, and an empty string gives
// false.
bool nonZero(const QString &figure)
{
    return figure.contains(QRegularExpression(QStringLiteral("[1-9]")));
}

// Gathers the text of every MarkupLabel named totalValue under the dashboard's
// EarningsOverviewCard, in findChildren order. The card pointer is dereferenced without a check,
// so the dashboard must already contain that card.
QStringList totalsOf(const QWidget *dashboard)
{
    QStringList values;
    for (const MarkupLabel *label : dashboard->findChild<EarningsOverviewCard *>()->findChildren<MarkupLabel *>(
             QStringLiteral("totalValue")))
        values.append(label->text());
    return values;
}

// These are the credentials of the account the journey creates. The password is also added to the
// secrets list at the end, so it must not show up in any captured output or stored file.
const QString userName = QStringLiteral("journey_pub");
const QString email = QStringLiteral("journey.pub@gmail.com");
const QString password = QStringLiteral("Journey#Pass42");

} // namespace

// A single slot runs the whole journey because each phase relies on the server and client state
// left by the one before it: the account, the verification, the application and its units, the
// wallet and the stored session.
class PublisherJourneyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Three client lifetimes share one data directory. The second client starts from the session
    // the first one stored, and the third starts after the second logged out. The server, the
    // direct backend channel and the captures live across all three.
    void publisherFromSignUpToRestart()
    {
        // Console and output capture begin before any client exists, so everything the clients
        // print is available for the secret scan at the end.
        Console::Capture console(true);
        canary::OutputCapture output(quietCategories());
        // Records the bearer tokens the client sends. They become the secrets to search for, and
        // the later count check keeps that search from passing trivially.
        SentTokens sentTokens;
        JourneyServer demo(false);
        DemoServer &server = demo.server;
        // The temporary data directory outlives all three client blocks, which is what lets a
        // restart find the stored session.
        TempDataDir clientData;
        // A second, direct channel to the same server. The test uses it to read stored state
        // independently of the widgets and to act as the admin.
        BackendClient backend(server.port());
        // An empty token means the admin login failed, and every admin step below depends on it.
        const std::string admin = backend.login(server.admin().user, server.admin().password);
        QVERIFY(!admin.empty());
        std::string publisher;
        // appId is declared outside the first block because the restart block compares the
        // restored selection against it.
        std::string appId;
        Json units;

        {
            // The client is scoped to this block so that its destructor closes it before the
            // restart block opens a new one on the same directory.
            JourneyClient client(clientData.path(), demo.baseUrl());
            QVERIFY(client.opened);
            // Nobody stored: the splash hands over to the login page.
            QTRY_COMPARE_WITH_TIMEOUT(client.routes(), QStringList{"/sighUp_app"}, journeyWait);
            // qobject_cast returns null when the current page is not a LoginScreen, and the
            // QVERIFY then stops the test before any dereference.
            auto *login = qobject_cast<LoginScreen *>(client.page());
            QVERIFY(login);

            // Sign up: the form switches, the new account is logged in and the home shell opens.
            CLICK(client.shown<TextLinkRow>(QStringLiteral("accountLink"))->link());
            // This is a polling comparison, so a form switch that finishes on a later event loop
            // pass still satisfies it.
            QTRY_COMPARE(login->formMode(), int(LoginScreen::SignUp));
            TYPE(client.shown<InputField>(QStringLiteral("signUpUserName")), userName);
            TYPE(client.shown<InputField>(QStringLiteral("signUpEmailOrPhone")), email);
            TYPE(client.shown<InputField>(QStringLiteral("signUpPassword")), password);
            TYPE(client.shown<InputField>(QStringLiteral("signUpConfirmPassword")), password);
            CLICK(login->confirmButton());
            QTRY_COMPARE_WITH_TIMEOUT(client.routes(), QStringList{"/Home_app"}, journeyWait);
            QVERIFY(client.banners.contains(QStringLiteral("SignUp Successful / Welcome to Quillet")));
            QCOMPARE(client.session().userName.get(), userName);
            // Logging in directly with the typed credentials proves the account exists on the
            // server. A fresh account starts unverified.
            publisher = backend.login(userName.toStdString(), password.toStdString());
            QVERIFY(!publisher.empty());
            QCOMPARE(backend.user(publisher)["verified"].get<bool>(), false);

            // The first tasks: all four open.
            const auto tasks = [&client] { return client.page()->findChild<OnboardingChecklist *>(); };
            // The index is passed to the checklist's button(). Judged by the pages each click
            // opens below: 0 leads to applications, 1 to the wallet, 2 to personal details and 3
            // to verification. The lambda returns null while the checklist is absent, so polling
            // callers do not dereference it.
            const auto task = [&tasks](int index) -> QWidget * { return tasks() ? tasks()->button(index) : nullptr; };
            QTRY_VERIFY_WITH_TIMEOUT(tasks() && tasks()->isVisible(), journeyWait);
            // For a fresh account the checklist must show all four tasks as not done.
            QVERIFY(!tasks()->shown().verified && !tasks()->shown().details && !tasks()->shown().apps
                    && !tasks()->shown().wallet);

            // Verification with the code the backend "sent".
            CLICK_UNTIL(task(3), client.page()->objectName() == QStringLiteral("gmailPhoneVerification"));
            QTRY_COMPARE_WITH_TIMEOUT(client.page()->objectName(), QStringLiteral("gmailPhoneVerification"), journeyWait);
            // lastCode is an optional. The test waits until the server has recorded a code for
            // this user, because the next lines dereference it.
            QTRY_VERIFY_WITH_TIMEOUT(server.lastCode(userName.toStdString()).has_value(), journeyWait);
            QTRY_VERIFY_WITH_TIMEOUT(client.shown<InputField>(QStringLiteral("code")), journeyWait);
            // The code is typed as its decimal text.
            TYPE(client.shown<InputField>(QStringLiteral("code")), QString::number(*server.lastCode(userName.toStdString())));
            CLICK(client.page()->findChild<ConfirmButton *>());
            QTRY_COMPARE_WITH_TIMEOUT(client.routes(), QStringList{"/Home_app"}, journeyWait);
            // The check reads the server record, so it confirms the code was accepted on the
            // server and not only reflected on screen.
            QVERIFY(backend.user(publisher)["verified"].get<bool>());

            // Personal details.
            QTRY_VERIFY_WITH_TIMEOUT(tasks() && tasks()->shown().verified, journeyWait);
            CLICK_UNTIL(task(2), client.page()->objectName() == QStringLiteral("completeProfile"));
            QTRY_COMPARE_WITH_TIMEOUT(client.page()->objectName(), QStringLiteral("completeProfile"), journeyWait);
            QTRY_VERIFY_WITH_TIMEOUT(client.shown<InputField>(QStringLiteral("fullName")), journeyWait);
            TYPE(client.shown<InputField>(QStringLiteral("fullName")), QStringLiteral("Journey Publisher"));
            TYPE(client.shown<InputField>(QStringLiteral("alternateNumber")), QStringLiteral("09123456789"));
            TYPE(client.shown<InputField>(QStringLiteral("telegramId")), QStringLiteral("@journey_pub"));
            CLICK(client.page()->findChild<ConfirmButton *>());
            // value() with a default yields an empty string when full_name is missing, so a
            // missing field fails the comparison instead of throwing. Both the server record and
            // the client's session copy must show the name.
            QTRY_COMPARE_WITH_TIMEOUT(QString::fromStdString(backend.user(publisher).value("full_name", std::string())),
                                      QStringLiteral("Journey Publisher"), journeyWait);
            QTRY_COMPARE_WITH_TIMEOUT(client.session().userRecord.get().value("full_name", std::string()),
                                      std::string("Journey Publisher"), journeyWait);
            // The form closes itself once the details are stored.
            QTRY_COMPARE_WITH_TIMEOUT(client.routes(), QStringList{"/Home_app"}, journeyWait);
            // The shell moved on to the forms entry; the first tasks are on the home entry.
            CLICK(client.shown(QStringLiteral("navigation_home")));
            // The test waits for the details flag before starting the application task, so that
            // the checklist it uses is the updated one.
            QTRY_VERIFY_WITH_TIMEOUT(tasks() && tasks()->shown().details, journeyWait);

            // A new application, sent for the first review.
            CLICK_UNTIL(task(0), client.routes().last() == QStringLiteral("/VerificationScreen_app"));
            QTRY_COMPARE_WITH_TIMEOUT(client.routes().last(), QStringLiteral("/VerificationScreen_app"), journeyWait);
            QTRY_VERIFY_WITH_TIMEOUT(client.shown<InputField>(QStringLiteral("appNameField")), journeyWait);
            TYPE(client.shown<InputField>(QStringLiteral("appNameField")), QStringLiteral("Journey Game"));
            TYPE(client.shown<InputField>(QStringLiteral("appUrlField")), QStringLiteral("https://apps.test/journey"));
            CLICK(client.shown(QStringLiteral("firstFormConfirm")));
            QTRY_COMPARE_WITH_TIMEOUT(client.routes(), QStringList{"/Home_app"}, journeyWait);
            Json app = backend.firstApp(publisher);
            QCOMPARE(QString::fromStdString(app["name"].get<std::string>()), QStringLiteral("Journey Game"));
            // After the first form the server holds the application with status init.
            QCOMPARE(QString::fromStdString(app["status"].get<std::string>()), QStringLiteral("init"));
            // The id is an integer in the JSON and is turned into a string for the admin request
            // bodies.
            appId = std::to_string(app["id"].get<std::int64_t>());
            QTRY_VERIFY_WITH_TIMEOUT(tasks() && tasks()->shown().apps, journeyWait);

            // The admin accepts the first review and fills in the network's details.
            QCOMPARE(backend.post("/change_app_status", {{"app_id", appId}, {"status", "pending_txt"}, {"rejection_reason", "accepted"}}, admin).value("code", 0), 200);
            // The admin then stores the network id and the text content for this application.
            // After these, the list offers the publisher the next step.
            QCOMPARE(backend.post("/set_admob_id", {{"app_id", appId}, {"admob_id", "1234567890"}}, admin).value("code", 0), 200);
            QCOMPARE(backend.post("/set_txt_content", {{"txt_content", "adnetwork.test, pub-1, DIRECT"}, {"app_id", appId}}, admin).value("code", 0), 200);

            // The publisher sees the new step in the list and proves ownership.
            CLICK_UNTIL(task(0), client.routes().last() == QStringLiteral("/ApplicationList"));
            QTRY_COMPARE_WITH_TIMEOUT(client.routes().last(), QStringLiteral("/ApplicationList"), journeyWait);
            QTRY_VERIFY_WITH_TIMEOUT(client.shown(QStringLiteral("workflowButton")), journeyWait);
            CLICK(client.shown(QStringLiteral("workflowButton")));
            QTRY_COMPARE_WITH_TIMEOUT(client.routes().last(), QStringLiteral("/VerificationScreen_app"), journeyWait);
            QTRY_VERIFY_WITH_TIMEOUT(client.shown<InputField>(QStringLiteral("blogUrlField")), journeyWait);
            TYPE(client.shown<InputField>(QStringLiteral("blogUrlField")), QStringLiteral("https://blog.test/journey"));
            CLICK(client.shown(QStringLiteral("secondFormConfirm")));
            QTRY_COMPARE_WITH_TIMEOUT(client.routes().last(), QStringLiteral("/ApplicationList"), journeyWait);
            // The second form moves the status to pending_admin_txt_check. The test polls because
            // the list returns before the server read is repeated.
            QTRY_COMPARE_WITH_TIMEOUT(QString::fromStdString(backend.firstApp(publisher)["status"].get<std::string>()),
                                      QStringLiteral("pending_admin_txt_check"), journeyWait);
            // The admin's second acceptance makes the server report the application's approval
            // state as APPROVED, which the next check reads.
            QCOMPARE(backend.post("/change_app_status", {{"app_id", appId}, {"status", "pending_admob_approval"}, {"rejection_reason", "accepted"}}, admin).value("code", 0), 200);
            QCOMPARE(QString::fromStdString(backend.firstApp(publisher)["admob_data"]["appApprovalState"].get<std::string>()),
                     QStringLiteral("APPROVED"));

            // Back home, the list is read again and offers ad units for the approved application.
            client.navigator()->pop();
            QTRY_COMPARE_WITH_TIMEOUT(client.routes(), QStringList{"/Home_app"}, journeyWait);
            // Each pass opens the list, adds one unit and pops back home, so both passes start
            // from the same state. The format button's name is built from the format, for example
            // format_banner.
            for (const auto &[format, unitName] : {std::pair{QStringLiteral("banner"), QStringLiteral("Top banner")},
                                                   std::pair{QStringLiteral("rewarded_interstitial"), QStringLiteral("Bonus")}}) {
                CLICK_UNTIL(task(0), client.routes().last() == QStringLiteral("/ApplicationList"));
                QTRY_COMPARE_WITH_TIMEOUT(client.routes().last(), QStringLiteral("/ApplicationList"), journeyWait);
                QTRY_VERIFY_WITH_TIMEOUT(client.shown(QStringLiteral("adUnitButton")), journeyWait);
                CLICK(client.shown(QStringLiteral("adUnitButton")));
                QTRY_COMPARE_WITH_TIMEOUT(client.routes().last(), QStringLiteral("/AddUnitScreen"), journeyWait);
                CLICK(client.shown(QStringLiteral("format_") + format));
                QTRY_VERIFY_WITH_TIMEOUT(client.shown<InputField>(QStringLiteral("adUnitNameField")), journeyWait);
                TYPE(client.shown<InputField>(QStringLiteral("adUnitNameField")), unitName);
                CLICK(client.shown(QStringLiteral("addAdUnitButton")));
                QTRY_COMPARE_WITH_TIMEOUT(client.routes().last(), QStringLiteral("/ApplicationList"), journeyWait);
                client.navigator()->pop();
                QTRY_COMPARE_WITH_TIMEOUT(client.routes(), QStringList{"/Home_app"}, journeyWait);
            }
            units = backend.firstApp(publisher)["adunits"];
            // The server holds the units in the order they were created, banner first.
            QCOMPARE(int(units.size()), 2);
            QCOMPARE(units[0]["name"].get<std::string>(), std::string("Top banner"));
            QCOMPARE(units[1]["name"].get<std::string>(), std::string("Bonus"));

            // The admin gives both units their tokens; the publisher selects the application.
            for (int i = 0; i < 2; ++i)
                QCOMPARE(backend.post("/set_adunit_token", {{"adunit_id", units[i]["id"]}, {"token", "ca-app-pub-1/11" + std::to_string(i)}}, admin).value("code", 0), 200);
            CLICK_UNTIL(task(0), client.routes().last() == QStringLiteral("/ApplicationList"));
            QTRY_COMPARE_WITH_TIMEOUT(client.routes().last(), QStringLiteral("/ApplicationList"), journeyWait);
            QTRY_VERIFY_WITH_TIMEOUT(client.shown(QStringLiteral("selectedButton")), journeyWait);
            // Selecting the application loads it into the session: the application id, the
            // statistics flag and the network data.
            CLICK(client.shown(QStringLiteral("selectedButton")));
            // The session stores the id as a number, so it is compared through its string form.
            QTRY_COMPARE_WITH_TIMEOUT(QString::number(client.session().admobAppId.get()), QString::fromStdString(appId), journeyWait);
            QVERIFY(client.session().hasStatistics.get());
            QVERIFY(!client.session().admobData.get().empty());
            // Selecting is a load: no success banner.
            QVERIFY(!client.sawBanner(QStringLiteral("add admob data Successful")));
            // The total amount arrives after the selection, so the test polls for it.
            QTRY_VERIFY_WITH_TIMEOUT(client.session().totalAmount.get() > 0, journeyWait);

            // The chart entry and the dashboard show the application's figures.
            client.navigator()->pop();
            QTRY_COMPARE_WITH_TIMEOUT(client.routes(), QStringList{"/Home_app"}, journeyWait);
            // The navigation_users entry holds the charts screen.
            CLICK(client.shown(QStringLiteral("navigation_users")));
            QTRY_VERIFY_WITH_TIMEOUT(client.shown<ChartsScreen>(QStringLiteral("Chart_Screen")), journeyWait);
            auto *charts = client.shown<ChartsScreen>(QStringLiteral("Chart_Screen"));
            // The first chart model only becomes the earnings metric once the statistics have
            // loaded, so the test waits for that before reading its value.
            QTRY_COMPARE_WITH_TIMEOUT(charts->modelOf(0).metric, QString(MetricNames::earnings), journeyWait);
            QVERIFY(charts->modelOf(0).value > 0);
            // On failure the message prints the label text, so the figure that was shown can be
            // seen.
            QVERIFY2(nonZero(charts->card(0)->valueLabel()->text()), qPrintable(charts->card(0)->valueLabel()->text()));

            CLICK(client.shown(QStringLiteral("navigation_home")));
            QTRY_VERIFY_WITH_TIMEOUT(client.shown<DashboardScreen>(QStringLiteral("HomePageScreen")), journeyWait);
            auto *dashboard = client.shown<DashboardScreen>(QStringLiteral("HomePageScreen"));
            // Today, yesterday, this month and last month: the report covers the last seventy days.
            const QStringList totals = totalsOf(dashboard);
            // The earnings card must hold exactly four totals, and each must contain a non-zero
            // digit.
            QCOMPARE(totals.size(), 4);
            for (const QString &total : totals)
                QVERIFY2(nonZero(total), qPrintable(totals.join(u',')));
            // Every tile in the period figures card must also show a non-zero figure.
            for (const FigureTile *tile : dashboard->periodFigures()->card()->tiles())
                QVERIFY2(nonZero(tile->valueLabel()->text()), qPrintable(tile->valueLabel()->text()));
            // The expected income text is computed with the same Payout formatting from the
            // session total, so the displayed line must contain exactly this string.
            const QString income = Payout::calculateResultAsString(client.session().totalAmount.get());
            QVERIFY2(shownText(client.shown(QStringLiteral("incomeLine"))).contains(income), qPrintable(income));

            // The wallet, from the first tasks: the last open task, so the list goes away.
            QTRY_VERIFY_WITH_TIMEOUT(tasks() && tasks()->isVisible(), journeyWait);
            // Verification, details and applications must already be done, with only the wallet
            // left.
            QVERIFY(tasks()->shown().verified && tasks()->shown().details && tasks()->shown().apps);
            QVERIFY(!tasks()->shown().wallet);
            // Task 1 opens /AddWalletForms.
            CLICK_UNTIL(task(1), client.routes().last() == QStringLiteral("/AddWalletForms"));
            QTRY_COMPARE_WITH_TIMEOUT(client.routes().last(), QStringLiteral("/AddWalletForms"), journeyWait);
            QTRY_VERIFY_WITH_TIMEOUT(client.shown<InputField>(QStringLiteral("ownerNameField")), journeyWait);
            TYPE(client.shown<InputField>(QStringLiteral("ownerNameField")), QStringLiteral("Journey Publisher"));
            TYPE(client.shown<InputField>(QStringLiteral("cardNumberField")), QStringLiteral("6037991234567890"));
            TYPE(client.shown<InputField>(QStringLiteral("walletField")), QStringLiteral("TJourneyWalletOne"));
            CLICK(client.shown(QStringLiteral("walletConfirmButton")));
            QTRY_COMPARE_WITH_TIMEOUT(client.routes(), QStringList{"/Home_app"}, journeyWait);
            Json wallets = backend.user(publisher)["wallets"];
            QCOMPARE(int(wallets.size()), 1);
            QCOMPARE(wallets[0]["name"].get<std::string>(), std::string("Journey Publisher"));
            // The server keeps the card number as the first property and the wallet as the second.
            QCOMPARE(wallets[0]["properties"][0]["value"].get<std::string>(), std::string("6037991234567890"));
            QCOMPARE(wallets[0]["properties"][1]["value"].get<std::string>(), std::string("TJourneyWalletOne"));
            // After the last task is done, the checklist is either gone or hidden. Both are
            // accepted.
            QTRY_VERIFY_WITH_TIMEOUT(!tasks() || !tasks()->isVisible(), journeyWait);

            // ... and edited on the payment entry.
            CLICK(client.shown(QStringLiteral("navigation_panel")));
            QTRY_VERIFY_WITH_TIMEOUT(shownText(client.shown(QStringLiteral("walletLine"))).contains("TJourneyWalletOne"), journeyWait);
            CLICK(client.shown(QStringLiteral("editPaymentButton")));
            QTRY_COMPARE_WITH_TIMEOUT(client.routes().last(), QStringLiteral("/AddWalletForms"), journeyWait);
            QTRY_VERIFY_WITH_TIMEOUT(client.shown<InputField>(QStringLiteral("walletField")), journeyWait);
            // The edit form opens prefilled with the stored wallet.
            QCOMPARE(client.shown<InputField>(QStringLiteral("walletField"))->text(), QStringLiteral("TJourneyWalletOne"));
            TYPE(client.shown<InputField>(QStringLiteral("walletField")), QStringLiteral("TJourneyWalletTwo"));
            CLICK(client.shown(QStringLiteral("walletConfirmButton")));
            QTRY_COMPARE_WITH_TIMEOUT(client.routes(), QStringList{"/Home_app"}, journeyWait);
            wallets = backend.user(publisher)["wallets"];
            // The count stays at one, so the edit changed the existing wallet instead of adding a
            // second one.
            QCOMPARE(int(wallets.size()), 1);
            QCOMPARE(wallets[0]["properties"][1]["value"].get<std::string>(), std::string("TJourneyWalletTwo"));
            QTRY_VERIFY_WITH_TIMEOUT(shownText(client.shown(QStringLiteral("walletLine"))).contains("TJourneyWalletTwo"), journeyWait);
        }

        // A restart signs in from the stored session and comes back to the selected application.
        {
            // This client uses the same data directory, so it starts with the session the first
            // client stored.
            JourneyClient client(clientData.path(), demo.baseUrl());
            QVERIFY(client.opened);
            // On failure the message shows the last banners and console lines, to explain why the
            // automatic sign-in did not reach home.
            QTRY_VERIFY2_WITH_TIMEOUT(client.routes() == QStringList{"/Home_app"},
                                      qPrintable(lastWords(client.banners, console.lines())), journeyWait);
            QCOMPARE(client.session().userName.get(), userName);
            // The restored session comes back with the same selected application, and its totals
            // load again.
            QCOMPARE(QString::number(client.session().admobAppId.get()), QString::fromStdString(appId));
            QTRY_VERIFY_WITH_TIMEOUT(client.session().totalAmount.get() > 0, journeyWait);
            QVERIFY(!client.session().admobData.get().empty());
            // A publisher's shell has no admin entry.
            QVERIFY(!client.shown(QStringLiteral("navigation_admin")));

            // Logout from the applications entry, after the confirmation.
            CLICK(client.shown(QStringLiteral("navigation_pieChart")));
            QTRY_VERIFY_WITH_TIMEOUT(client.shown(QStringLiteral("logoutButton")), journeyWait);
            CLICK(client.shown(QStringLiteral("logoutButton")));
            QTRY_VERIFY_WITH_TIMEOUT(client.shown(QStringLiteral("confirmDialogConfirm")), journeyWait);
            // Opening the confirmation dialog does not change the route. Only confirming logs out.
            QCOMPARE(client.routes(), QStringList{"/Home_app"});
            CLICK(client.shown(QStringLiteral("confirmDialogConfirm")));
            QTRY_COMPARE_WITH_TIMEOUT(client.routes(), QStringList{"/sighUp_app"}, journeyWait);
            // Logging out clears both the user name and the stored user record from the session.
            QCOMPARE(client.session().userName.get(), QString());
            QVERIFY(client.session().userRecord.get().empty());
        }

        // Logged out for good: the next start asks for the login again.
        {
            // The logout cleared the stored session, so a new client on the same directory lands
            // on the login route.
            JourneyClient client(clientData.path(), demo.baseUrl());
            QVERIFY(client.opened);
            QTRY_COMPARE_WITH_TIMEOUT(client.routes(), QStringList{"/sighUp_app"}, journeyWait);
        }

        // No password and no bearer token in anything the client wrote.
        const canary::OutputCapture::Output written = output.stop();
        // Without recorded tokens the scan below would have nothing to find and would pass for no
        // reason.
        QVERIFY(sentTokens.count() > 0);
        canary::Secrets secrets = sentTokens.secrets();
        // The password joins the token secrets under its own label, so a hit names which secret
        // leaked.
        secrets.append({QStringLiteral("password"), password.toUtf8()});
        QStringList found;
        // Four sources are searched: the console lines, the message handler, the raw stdout and
        // stderr streams, and every file in the data directory.
        found << canary::hits(QStringLiteral("console"), console.lines().join(u'\n').toUtf8(), secrets);
        found << canary::hits(QStringLiteral("message handler"), written.handler, secrets);
        found << canary::hits(QStringLiteral("stdout/stderr"), written.streams, secrets);
        found << canary::hitsInFiles(QStringLiteral("data directory"), clientData.path(), secrets);
        // The failure message lists every hit, one per line.
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }
};

QUILLET_TEST(PublisherJourneyTest)
#include "PublisherJourneyTest.moc"

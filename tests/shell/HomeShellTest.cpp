/*
 * Tests the home shell that the start opens after login. The checks cover which navigation entries
 * a user sees and which screen each entry shows. They cover how kept screens and the income panel
 * beside the dashboard are reused or rebuilt when stored session values change. They also cover
 * how the onboarding checklist's cards and buttons follow the user record. Most tests go through
 * openHome, which stalls the login on the fake backend, fills the session's user record and pushes
 * the home route as the only page; the test then drives the shell through its TabSelection and
 * reads the navigator's route stack and the backend's recorded requests.
 */
#include <QTest>
#include <nlohmann/json.hpp>

#include "StartFixture.h"
#include "TestRegistry.h"
#include "screens/applications/ApplicationWorkflowScreen.h"
#include "screens/dashboard/OnboardingChecklist.h"
#include "screens/verification/AccountVerificationScreen.h"
#include "controllers/session/LogOut.h"
#include "shell/HomeShell.h"
#include "navigation/TabSelection.h"
#include "shell/NavigationPanel.h"
#include "viewkit/CardLinkButton.h"
#include "viewkit/CarouselCard.h"
#include "viewkit/PictureView.h"
#include "viewkit/NavigationButton.h"

// Inside a helper that returns a value.
#define QVERIFY_RETURN(statement)                                                                                     \
    do {                                                                                                               \
        if (!QTest::qVerify(static_cast<bool>(statement), #statement, "", __FILE__, __LINE__))                         \
            return nullptr;                                                                                            \
    } while (false)

namespace {

// Builds a user record in the shape the shell reads; the onboarding cases vary verified, fullName
// and wallet, and an empty phone makes the verification card fall back to the e-mail address.
Json userRecord(bool isAdmin, bool verified, const char *fullName, bool wallet, const char *phone = "+15550100")
{
    Json wallets = Json::array();
    // With wallet false the record still carries an empty wallets array, never a missing key.
    if (wallet)
        wallets.push_back(Json{{"id", 1}, {"address", "TXYZ"}, {"network", "TRC20"}});
    return Json{{"id", 7},           {"username", "planted_user"}, {"email", "p@example.com"}, {"phone", phone},
                {"verified", verified}, {"is_admin", isAdmin},      {"full_name", fullName},     {"wallets", wallets}};
}

Json oneApplication()
{
    // A single pending application, used both as the session's application list and inside the
    // fake /get_user_apps answer.
    return Json::array({Json{{"id", 3}, {"name", "Notes"}, {"status", "pending"}}});
}

// Returns the accessible names of the checklist's first four card buttons in order; a missing
// button shows as "?", so the comparison fails with a readable list instead of dereferencing null.
QStringList buttonTexts(const OnboardingChecklist &screen)
{
    QStringList texts;
    for (int i = 0; i < 4; ++i)
        texts << (screen.button(i) ? screen.button(i)->accessibleName() : QStringLiteral("?"));
    return texts;
}

} // namespace

// Each slot builds its own StartFixture, so no window, session or backend state carries over
// between tests.
class HomeShellTest : public QObject
{
    Q_OBJECT

    // The home shell as the start leaves it: the only page of the window, for this user.
    static HomeShell *openHome(StartFixture &f, int width, const Json &user)
    {
        // The splash waits for a login that does not answer during the test.
        f.plantCredentials();
        // The 20000 ms delay outlasts the 5000 ms route wait below, so the splash never moves on
        // by itself and the test alone decides the next page.
        f.backend.on(QStringLiteral("/login"), {.status = 200, .body = "{}", .delayMs = 20000});
        f.open(width);
        // Seeing the first request proves the start reached its login call before the record is
        // planted; if it never comes, the helper returns nullptr through QVERIFY_RETURN.
        QVERIFY_RETURN(f.backend.waitForRequests(1));
        // Set before the push so the shell is built for this user, for example with or without the
        // admin entry.
        f.session().userRecord = user;
        f.navigator()->pushNamedAndRemoveAll(QStringLiteral("/Home_app"));
        QDeadlineTimer deadline(5000);
        // Polls in 20 ms steps, since the route change lands only after events are processed.
        while (f.routes() != QStringList{"/Home_app"} && !deadline.hasExpired())
            settleFor(20);
        QVERIFY_RETURN(f.routes() == QStringList{"/Home_app"});
        // The current page may be the shell itself or a widget that contains it, so both are
        // tried; findChild yields nullptr if neither holds.
        QWidget *page = f.navigator()->currentPage();
        if (auto *home = qobject_cast<HomeShell *>(page))
            return home;
        return page->findChild<HomeShell *>();
    }

private Q_SLOTS:
    void adminEntryOnlyForAdministrators_data()
    {
        QTest::addColumn<bool>("isAdmin");
        QTest::addColumn<QStringList>("entries");
        // The expected object names of the panel's buttons in order; only the administrator row
        // ends with navigation_admin.
        QTest::newRow("publisher") << false
                                   << QStringList{"navigation_home", "navigation_users", "navigation_panel",
                                                  "navigation_pieChart"};
        QTest::newRow("administrator") << true
                                       << QStringList{"navigation_home", "navigation_users", "navigation_panel",
                                                      "navigation_pieChart", "navigation_admin"};
    }
    void adminEntryOnlyForAdministrators()
    {
        QFETCH(bool, isAdmin);
        QFETCH(QStringList, entries);
        StartFixture f;
        HomeShell *home = openHome(f, 1280, userRecord(isAdmin, false, "", false));
        QVERIFY(home);
        auto *panel = home->findChild<NavigationPanel *>();
        QVERIFY(panel);
        QStringList shown;
        for (NavigationButton *button : panel->buttons())
            shown << button->objectName();
        QCOMPARE(shown, entries);
        // The captured console output must contain the word that matches the admin flag.
        QVERIFY(f.console.contains(isAdmin ? QStringLiteral("true") : QStringLiteral("false")));

        // Selection follows the entry's own index; the last button is the admin entry only for admins.
        TabSelection *menu = TabSelection::of(home);
        QVERIFY(menu);
        // Focus goes to the button first so the Space click reaches it as keyboard input would.
        panel->buttons().last()->setFocus();
        QTest::keyClick(panel->buttons().last(), Qt::Key_Space);
        QCOMPARE(menu->currentTab(), isAdmin ? HomeTab::Admin : HomeTab::Applications);
        // Waited for because the screen switch may happen after the selection; for a publisher the
        // last entry shows FormsScreen.
        QTRY_COMPARE(home->currentScreenName(), isAdmin ? QStringLiteral("AdminUsersList") : QStringLiteral("FormsScreen"));
        QVERIFY(panel->buttons().last()->isSelected());
        QVERIFY(!panel->buttons().first()->isSelected());
        if (isAdmin)
            f.grabIfAsked(QStringLiteral("home-admin"));
    }

    // Whoever logs in after a logout starts on the dashboard, not on the tab left open before.
    void newSessionOpensOnTheDashboard()
    {
        StartFixture f;
        // Login screens are registered so the route that logOut leads to can be opened.
        registerLoginScreens();
        HomeShell *home = openHome(f, 1280, userRecord(false, false, "", false));
        QVERIFY(home);
        TabSelection *menu = TabSelection::of(home);
        // Leaves the shell on Payment, so a reset to the dashboard is visible afterwards.
        menu->updateTab(HomeTab::Payment);
        QCOMPARE(home->currentScreenName(), QStringLiteral("PaymentScreen"));
        // finishTask runs the logout to completion before the routes are checked.
        finishTask(logOut(home));
        QTRY_COMPARE(f.routes(), QStringList{"/sighUp_app"});
        // The next user's login chain opens a new shell.
        f.session().userRecord = userRecord(false, false, "", false);
        f.navigator()->pushNamedAndRemoveAll(QStringLiteral("/Home_app"));
        QTRY_COMPARE(f.routes(), QStringList{"/Home_app"});
        QWidget *page = f.navigator()->currentPage();
        auto *next = qobject_cast<HomeShell *>(page) ? qobject_cast<HomeShell *>(page) : page->findChild<HomeShell *>();
        QVERIFY(next);
        // The selection object taken from the first shell is asked here, so the reset must show
        // through it and not only in the new shell's screen.
        QCOMPARE(menu->currentTab(), HomeTab::Dashboard);
        QCOMPARE(next->currentScreenName(), QStringLiteral("HomePageScreen"));
    }

    // A screen left for another entry comes back as it was; one built before a change of the
    // stored values it shows is built anew on return.
    void returnShowsTheKeptScreenUntilItsValuesChange()
    {
        StartFixture f;
        HomeShell *home = openHome(f, 1280, userRecord(false, false, "", false));
        QVERIFY(home);
        TabSelection *menu = TabSelection::of(home);
        menu->updateTab(HomeTab::Payment);
        // A QPointer turns null when its widget is deleted, which is how the test sees a kept
        // screen being dropped.
        QPointer<QWidget> payment = home->currentScreen();
        QVERIFY(payment);
        menu->updateTab(HomeTab::Charts);
        // Leaving an entry hides its screen but keeps the object.
        QVERIFY(payment && !payment->isVisible());
        menu->updateTab(HomeTab::Payment);
        QCOMPARE(home->currentScreen(), payment.data());
        QVERIFY(payment->isVisible());

        menu->updateTab(HomeTab::Charts);
        // A change to admobData while Payment is out of view must delete the kept screen;
        // QTRY_VERIFY allows the deletion to be deferred.
        f.session().admobData = Json::array();
        QTRY_VERIFY(!payment);
        menu->updateTab(HomeTab::Payment);
        QTRY_VERIFY(home->currentScreen() && home->currentScreen()->isVisible());
        QCOMPARE(home->currentScreenName(), QStringLiteral("PaymentScreen"));

        // Changed while in view: left and come back to, it is built anew too.
        payment = home->currentScreen();
        // This time the value changes while Payment is on screen; the screen may stay until it is
        // left, then it must go.
        f.session().admobData = Json::array({Json::object()});
        menu->updateTab(HomeTab::Charts);
        QTRY_VERIFY(!payment);
        menu->updateTab(HomeTab::Payment);
        QTRY_VERIFY(home->currentScreen() && home->currentScreen()->isVisible());
    }

    // The income panel beside the dashboard is kept like the screens: the same one on return,
    // a new one once the values it shows have changed.
    void incomePanelComesBackUntilItsValuesChange()
    {
        StartFixture f;
        HomeShell *home = openHome(f, 1280, userRecord(false, false, "", false));
        QVERIFY(home);
        TabSelection *menu = TabSelection::of(home);
        // incomePanel() returns the panel only while it is shown beside the dashboard; on Charts
        // it returns nullptr though the widget still exists, hidden.
        QPointer<QWidget> income = home->incomePanel();
        QVERIFY(income && income->isVisible());
        menu->updateTab(HomeTab::Charts);
        QCOMPARE(home->incomePanel(), nullptr);
        QVERIFY(income && !income->isVisible());
        menu->updateTab(HomeTab::Dashboard);
        QCOMPARE(home->incomePanel(), income.data());
        QVERIFY(income->isVisible());

        menu->updateTab(HomeTab::Charts);
        // totalAmount plays the same role for the panel that admobData played for the payment
        // screen.
        f.session().totalAmount = 12'345'678;
        QTRY_VERIFY(!income);
        menu->updateTab(HomeTab::Dashboard);
        QTRY_VERIFY(home->incomePanel() && home->incomePanel()->isVisible());
    }

    void incomePanelBesideTheDashboardOnDesktop_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("income");
        // The desktop boundary is a width of 1100: at 1100 the panel shows, at 1099 it does not;
        // entry 9 matches no tab and falls back to FormsScreen.
        QTest::newRow("desktop dashboard") << 1100 << 0 << "HomePageScreen" << true;
        QTest::newRow("tablet dashboard") << 1099 << 0 << "HomePageScreen" << false;
        QTest::newRow("desktop payment") << 1280 << 2 << "PaymentScreen" << false;
        QTest::newRow("charts") << 1280 << 1 << "Chart_Screen" << false;
        QTest::newRow("unknown entry") << 1280 << 9 << "FormsScreen" << false;
    }
    void incomePanelBesideTheDashboardOnDesktop()
    {
        QFETCH(int, width);
        QFETCH(int, tab);
        QFETCH(QString, screen);
        QFETCH(bool, income);
        StartFixture f;
        HomeShell *home = openHome(f, width, userRecord(false, false, "", false));
        QVERIFY(home);
        // HomeTab(tab) casts the raw int, so the value 9 reaches the shell as it is.
        TabSelection::of(home)->updateTab(HomeTab(tab));
        QCOMPARE(home->currentScreenName(), screen);
        QCOMPARE(home->incomePanel() != nullptr, income);
        if (tab == 0) {
            // Crossing the desktop boundary adds or removes the panel, keeping the main screen.
            QPointer<QWidget> main = home->currentScreen();
            // Crosses the boundary the other way: 1100 goes to 1099 and removes the panel, 1099
            // goes to 1100 and adds it, while the main screen pointer must stay the same.
            f.window->resize(income ? 1099 : 1100, 700);
            QTRY_COMPARE(home->incomePanel() != nullptr, !income);
            QCOMPARE(home->currentScreen(), main.data());
        }
    }

    void onboardingCardsFollowTheRecord_data()
    {
        QTest::addColumn<Json>("user");
        QTest::addColumn<bool>("apps");
        QTest::addColumn<QStringList>("buttons");
        // Card order in every row is application, wallet, personal details, verification; a full
        // name fills the details card, a wallet the wallet card, verified the last card, and an
        // application turns submit into application List.
        QTest::newRow("new publisher") << userRecord(false, false, "", false) << false
                                       << QStringList{"submit", "Complete", "Complete", "Complete"};
        QTest::newRow("with an application") << userRecord(false, false, "", false) << true
                                             << QStringList{"application List", "Complete", "Complete", "Complete"};
        QTest::newRow("details and wallet") << userRecord(false, false, "Ada Byron", true) << false
                                            << QStringList{"submit", "done", "done", "Complete"};
        QTest::newRow("only the application missing") << userRecord(false, true, "Ada Byron", true) << false
                                                      << QStringList{"submit", "done", "done", "done"};
    }
    void onboardingCardsFollowTheRecord()
    {
        QFETCH(Json, user);
        QFETCH(bool, apps);
        QFETCH(QStringList, buttons);
        StartFixture f;
        f.session().userRecord = user;
        f.session().applications = apps ? oneApplication() : Json::array();
        QWidget page; // in a page, as on the dashboard: hidden only when it hides itself
        // Parented to a page so that isHidden reports only the checklist's own hiding.
        OnboardingChecklist screen(&page);
        // All four cards stay even when some are done; the checklist drops its cards and hides
        // only when every step is done.
        QCOMPARE(screen.cards().size(), 4);
        QCOMPARE(buttonTexts(screen), buttons);
        QVERIFY(!screen.isHidden());
    }

    // The home shell is styled before its window has a width; the cards' texts then come and go.
    void onboardingCardsKeepTheirHeightAsTheCarouselTurns_data()
    {
        QTest::addColumn<int>("width");
        // The widths include ones below, at and above the 1100 desktop boundary.
        for (int width : {600, 900, 1100, 1280})
            QTest::addRow("%d", width) << width;
    }
    void onboardingCardsKeepTheirHeightAsTheCarouselTurns()
    {
        QFETCH(int, width);
        StartFixture f;
        HomeShell *home = openHome(f, width, userRecord(false, false, "", false));
        QVERIFY(home);
        auto *checklist = home->findChild<OnboardingChecklist *>();
        QVERIFY(checklist);
        // 300 ms lets the first layout and styling settle before heights are recorded.
        settleFor(300);
        const auto heights = [&] {
            QList<int> out{checklist->height()};
            for (CarouselCard *card : checklist->cards())
                out << card->height();
            return out;
        };
        const QList<int> before = heights();
        for (CarouselCard *card : checklist->cards()) {
            // Each card is turned through as many pages as it has PictureView children.
            const int pages = int(card->findChildren<PictureView *>().size());
            for (int page = 0; page < pages; ++page) {
                card->goToPage(page);
                settleFor(10);
                // After every page turn the checklist and each card must keep the heights recorded
                // at the start; the message names the card and page.
                QVERIFY2(heights() == before, qPrintable(card->objectName() + QStringLiteral(" page %1").arg(page)));
            }
        }
    }

    void onboardingHidesOnceAllIsDoneAndReturns()
    {
        StartFixture f;
        f.session().userRecord = userRecord(false, true, "Ada Byron", true);
        f.session().applications = oneApplication();
        QWidget page;
        OnboardingChecklist screen(&page);
        // With every step done, the checklist hides and holds no cards.
        QVERIFY(screen.isHidden());
        QVERIFY(screen.cards().isEmpty());
        // The last wallet removed: the checklist is back with the wallet card open.
        f.session().userRecord = userRecord(false, true, "Ada Byron", false);
        QVERIFY(!screen.isHidden());
        QCOMPARE(buttonTexts(screen), (QStringList{"application List", "Complete", "done", "done"}));
    }

    void onboardingButtonsOpenTheirPages_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("screen");   // the opened page's object name
        QTest::addColumn<QString>("argument"); // what it was opened for
        QTest::addColumn<int>("tab");
        // Columns: card index, phone in the record, expected top route, page object name, argument
        // the page was opened with, and the tab the press must leave selected.
        QTest::newRow("new application") << 0 << "+15550100" << "/VerificationScreen_app" << "VerificationScreen"
                                         << "newApp" << 0;
        QTest::newRow("personal details") << 2 << "+15550100" << "/CompleteProfile" << "completeProfile" << ""
                                          << 3;
        QTest::newRow("verify by phone") << 3 << "+15550100" << "/SomeRoute" << "gmailPhoneVerification"
                                         << "+15550100" << 0;
        // With an empty phone the verification page targets the record's e-mail address instead.
        QTest::newRow("verify by e-mail without a phone") << 3 << "" << "/SomeRoute" << "gmailPhoneVerification"
                                                          << "p@example.com" << 0;
    }
    void onboardingButtonsOpenTheirPages()
    {
        QFETCH(int, card);
        QFETCH(QString, phone);
        QFETCH(QString, route);
        QFETCH(QString, screen);
        QFETCH(QString, argument);
        QFETCH(int, tab);
        StartFixture f;
        // The phone is passed as the const char* userRecord takes; an empty string gives an empty
        // phone.
        HomeShell *home = openHome(f, 1280, userRecord(false, false, "", false, phone.toUtf8().constData()));
        QVERIFY(home);
        auto *checklist = home->findChild<OnboardingChecklist *>();
        QVERIFY(checklist);
        // Clearing recorded requests leaves only what the press caused for the paths check below.
        f.backend.clearRequests();
        checklist->button(card)->press();
        QTRY_COMPARE(f.routes(), (QStringList{"/Home_app", route}));
        QWidget *page = f.navigator()->currentPage();
        QCOMPARE(page->objectName(), screen);
        // Only these two page types carry an argument; any other page must have an empty expected
        // argument.
        if (auto *workflow = qobject_cast<ApplicationWorkflowScreen *>(page))
            QCOMPARE(workflow->parameters().status, argument);
        else if (auto *verification = qobject_cast<AccountVerificationScreen *>(page))
            QCOMPARE(verification->target(), argument);
        else
            QVERIFY(argument.isEmpty());
        QCOMPARE(TabSelection::of(home)->currentTab(), HomeTab(tab));
        // The press asked nothing first (the pages' own requests need a token; none is stored).
        settleFor(200);
        QCOMPARE(f.paths(), QStringList{});
        // Closing the form comes back to the shell on the entry set by the press.
        f.navigator()->pop();
        QTRY_COMPARE(f.routes(), QStringList{"/Home_app"});
        // screenNameFor maps the tab to its screen name, so the shell must show the entry the
        // press selected, such as HomePageScreen for tab 0.
        QCOMPARE(home->currentScreenName(), HomeShell::screenNameFor(HomeTab(tab)));
    }

    // The two buttons that ask the backend first: busy until it answers, and the page opens
    // only when it agreed.
    void onboardingLoadingButtons_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("agrees");
        QTest::addColumn<QStringList>("routes");
        // Card 0, with an application present, asks /get_user_apps; card 1, the wallet card, asks
        // /get_user.
        QTest::newRow("application list") << 0 << "/get_user_apps" << true
                                          << QStringList{"/Home_app", "/ApplicationList"};
        QTest::newRow("application list refused") << 0 << "/get_user_apps" << false << QStringList{"/Home_app"};
        QTest::newRow("wallet") << 1 << "/get_user" << true << QStringList{"/Home_app", "/AddWalletForms"};
        QTest::newRow("wallet refused") << 1 << "/get_user" << false << QStringList{"/Home_app"};
    }
    void onboardingLoadingButtons()
    {
        QFETCH(int, card);
        QFETCH(QString, path);
        QFETCH(bool, agrees);
        QFETCH(QStringList, routes);
        StartFixture f;
        const Json user = userRecord(false, false, "", false);
        HomeShell *home = openHome(f, 1280, user);
        QVERIFY(home);
        // Planting one application after opening turns card 0 into the application-list button
        // that asks the backend.
        f.session().applications = oneApplication();
        // Default answers for all three paths, so any request besides the one under test succeeds.
        f.backend.on(QStringLiteral("/login"), FakeBackend::envelope(200, Json{{"token", "t0k"}}));
        f.backend.on(QStringLiteral("/get_user"), FakeBackend::envelope(200, user));
        f.backend.on(QStringLiteral("/get_user_apps"),
                     FakeBackend::envelope(200, Json{{"data", oneApplication()}, {"total", 1}}));
        if (!agrees)
            f.backend.on(path, {.status = 200, .body = R"({"code": 500, "msg": "down"})", .delayMs = 300});
        else
            f.backend.onceOn(path, {.status = 200,
                                    .body = QByteArray::fromStdString(
                                        (path == "/get_user" ? Json{{"code", 200}, {"msg", user}}
                                                             : Json{{"code", 200},
                                                                    {"msg", Json{{"data", oneApplication()}, {"total", 1}}}})
                                            .dump()),
                                    .delayMs = 300});
        auto *checklist = home->findChild<OnboardingChecklist *>();
        QVERIFY(checklist);
        CardLinkButton *button = checklist->button(card);
        button->press();
        // The 300 ms delay keeps the button busy long enough to be seen loading right after the
        // press.
        QVERIFY(button->isLoading());
        // Allows up to 10000 ms for the answer and the button's return from loading.
        QTRY_VERIFY_WITH_TIMEOUT(!button->isLoading(), 10000);
        settleFor(100);
        // A refusal leaves only the home route; an agreement pushes the page on top of it.
        QCOMPARE(f.routes(), routes);
        QVERIFY(!f.backend.requestsTo(path).isEmpty());
    }

    void lookOfTheHomeShell()
    {
        // Pictures are taken only when the variable names a directory to write to.
        if (qEnvironmentVariableIsEmpty("QUILLET_GRAB_DIR"))
            QSKIP("pictures only when QUILLET_GRAB_DIR is set");
        StartFixture f;
        QVERIFY(openHome(f, 1280, userRecord(false, false, "", true)));
        // Grabs the shell at widths 480, 900 and 1280.
        f.grabIfAsked(QStringLiteral("home"), {480, 900, 1280});
    }
};

QUILLET_TEST(HomeShellTest)
#include "HomeShellTest.moc"

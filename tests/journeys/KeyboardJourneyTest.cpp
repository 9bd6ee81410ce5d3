// The publisher's first steps with the keyboard alone, against the demo backend in this process:
// sign-up, a new application through both reviews, an ad unit and the wallet. Only Tab, Shift+Tab,
// the arrows, Space, Enter and Escape go to the focused control; the focus is always on a control
// that shows. (The administrator's decisions come over HTTP, as another party.) Then the
// administrator's day the same way: a first review accepted, a token for an ad unit, a new panel.
#include <QApplication>
#include <QTest>

#include "JourneyClient.h"
#include "JourneySupport.h"
#include "TestRegistry.h"
#include "admin/InitialReviewForm.h"
#include "screens/dashboard/OnboardingChecklist.h"
#include "screens/login/LoginScreen.h"
#include "viewkit/AlertDialog.h"
#include "viewkit/CardLinkButton.h"
#include "viewkit/InputField.h"

namespace {

const QString keyUser = QStringLiteral("keyboard_pub");
const QString keyMail = QStringLiteral("keyboard.pub@gmail.com");
const QString keyPassword = QStringLiteral("Keyboard#Pass42");

QWidget *focused()
{
    return QApplication::focusWidget();
}

void key(Qt::Key which, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(focused(), which, modifiers);
}

// Whether widget is the control named name: by object name, or the editor of the field so named.
bool isControl(const QWidget *widget, const QString &name)
{
    if (!widget)
        return false;
    if (widget->objectName() == name)
        return true;
    for (const QWidget *w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<const InputField *>(w))
            return w->objectName() == name;
    }
    return false;
}

// The stops the last walk went through, for the message when it failed.
QStringList lastWalk;

// Presses Tab until the control is focused (at most twice round a big page).
bool tabTo(const std::function<bool(const QWidget *)> &wanted)
{
    lastWalk.clear();
    for (int i = 0; i < 120; ++i) {
        if (!focused())
            return false;
        lastWalk << focused()->objectName() + u'/' + focused()->accessibleName();
        if (wanted(focused()))
            return focused()->isVisible();
        key(Qt::Key_Tab);
    }
    return false;
}

// The control named name inside the visible card named card that shows text.
std::function<bool(const QWidget *)> inCard(const QString &card, const QString &text, const QString &name)
{
    return [card, text, name](const QWidget *w) {
        if (w->objectName() != name)
            return false;
        for (const QWidget *up = w->parentWidget(); up; up = up->parentWidget())
            if (up->objectName() == card)
                return shownText(up).contains(text);
        return false;
    };
}

} // namespace

// Tabs to the named control; fails the journey when Tab never gets there.
#define TAB_TO(name)                                                                                              \
    QVERIFY2(tabTo([](const QWidget *w) { return isControl(w, QStringLiteral(name)); }),                         \
             qPrintable(QStringLiteral("Tab never reached " name ": ") + lastWalk.join(QStringLiteral(" > "))))

// The window has the keyboard (a window of an earlier test may have taken it).
#define KEEP_ACTIVE(client)                                                                                        \
    do {                                                                                                           \
        (client).window->activateWindow();                                                                         \
        QVERIFY(QTest::qWaitForWindowActive((client).window.get()));                                               \
        QTRY_VERIFY(focused());                                                                                    \
    } while (false)

// Types into the focused field, as a person does after tabbing there.
#define TYPE_HERE(text) QTest::keyClicks(focused(), text)

class KeyboardJourneyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void publisherWithTheKeyboardAlone()
    {
        Console::Capture console(true);
        JourneyServer demo(false);
        DemoServer &server = demo.server;
        TempDataDir clientData;
        BackendClient backend(server.port());
        const std::string admin = backend.login(server.admin().user, server.admin().password);
        QVERIFY(!admin.empty());

        JourneyClient client(clientData.path(), demo.baseUrl());
        QVERIFY(client.opened);
        // A desktop window whatever size an earlier run left remembered.
        client.window->showNormal();
        client.window->resize(1280, 800);
        QTRY_COMPARE_WITH_TIMEOUT(client.routes(), QStringList{"/sighUp_app"}, journeyWait);
        client.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(client.window.get()));
        auto *login = qobject_cast<LoginScreen *>(client.page());
        QVERIFY(login);
        // The login form opens in its first field.
        QTRY_VERIFY_WITH_TIMEOUT(isControl(focused(), QStringLiteral("loginUserName")), journeyWait);

        // Sign up: the link, then the four fields, Enter.
        QVERIFY(tabTo([](const QWidget *w) { return w->accessibleName() == QLatin1String("Sign Up"); }));
        key(Qt::Key_Return);
        QTRY_COMPARE(login->formMode(), int(LoginScreen::SignUp));
        QTRY_VERIFY(isControl(focused(), QStringLiteral("signUpUserName")));
        TYPE_HERE(keyUser);
        TAB_TO("signUpEmailOrPhone");
        TYPE_HERE(keyMail);
        TAB_TO("signUpPassword");
        TYPE_HERE(keyPassword);
        TAB_TO("signUpConfirmPassword");
        TYPE_HERE(keyPassword);
        key(Qt::Key_Return);
        QTRY_VERIFY2_WITH_TIMEOUT(client.routes() == QStringList{"/Home_app"},
                                  qPrintable(lastWords(client.banners, console.lines())), journeyWait);
        const std::string publisher = backend.login(keyUser.toStdString(), keyPassword.toStdString());
        QVERIFY(!publisher.empty());

        // A new application from the first tasks: the form opens in its first field, Enter sends it.
        // The first tasks on screen (a home tab kept from before may hold another, hidden).
        const auto tasks = [&client]() -> OnboardingChecklist * {
            for (OnboardingChecklist *list : client.page()->findChildren<OnboardingChecklist *>())
                if (list->isVisible())
                    return list;
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(tasks() && tasks()->isVisible() && tasks()->button(0), journeyWait);
        KEEP_ACTIVE(client);
        QVERIFY2(tabTo([&tasks](const QWidget *w) { return tasks() && w == tasks()->button(0); }),
                 qPrintable(lastWalk.join(QStringLiteral(" > "))));
        key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(client.routes().last(), QStringLiteral("/VerificationScreen_app"), journeyWait);
        QTRY_VERIFY_WITH_TIMEOUT(isControl(focused(), QStringLiteral("appNameField")), journeyWait);
        TYPE_HERE(QStringLiteral("Keyboard Game"));
        TAB_TO("appUrlField");
        TYPE_HERE(QStringLiteral("https://apps.test/keyboard"));
        // The platform chips are one stop: the arrow moves the choice to "IOS".
        TAB_TO("chip");
        QCOMPARE(focused()->accessibleName(), QStringLiteral("ANDROID"));
        key(Qt::Key_Right);
        QCOMPARE(focused()->accessibleName(), QStringLiteral("IOS"));
        TAB_TO("firstFormConfirm");
        key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(client.routes(), QStringList{"/Home_app"}, journeyWait);
        Json app = backend.firstApp(publisher);
        QCOMPARE(QString::fromStdString(app["name"].get<std::string>()), QStringLiteral("Keyboard Game"));
        QCOMPARE(QString::fromStdString(app.value("platform", std::string())), QStringLiteral("IOS"));
        const std::string appId = std::to_string(app["id"].get<std::int64_t>());

        // The administrator accepts the first review.
        QCOMPARE(backend.post("/change_app_status", {{"app_id", appId}, {"status", "pending_txt"}, {"rejection_reason", "accepted"}}, admin).value("code", 0), 200);
        QCOMPARE(backend.post("/set_admob_id", {{"app_id", appId}, {"admob_id", "1234567890"}}, admin).value("code", 0), 200);
        QCOMPARE(backend.post("/set_txt_content", {{"txt_content", "adnetwork.test, pub-1, DIRECT"}, {"app_id", appId}}, admin).value("code", 0), 200);

        // The ownership proof from the application list, from the applications tab (Ctrl+4).
        KEEP_ACTIVE(client);
        QTest::keySequence(focused(), QKeySequence(Qt::CTRL | Qt::Key_4));
        QTRY_VERIFY_WITH_TIMEOUT(client.shown(QStringLiteral("applicationListButton")), journeyWait);
        TAB_TO("applicationListButton");
        key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(client.routes().last(), QStringLiteral("/ApplicationList"), journeyWait);
        QTRY_VERIFY_WITH_TIMEOUT(client.shown(QStringLiteral("workflowButton")), journeyWait);
        TAB_TO("workflowButton");
        key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(client.routes().last(), QStringLiteral("/VerificationScreen_app"), journeyWait);
        QTRY_VERIFY_WITH_TIMEOUT(isControl(focused(), QStringLiteral("blogUrlField")), journeyWait);
        TYPE_HERE(QStringLiteral("https://blog.test/keyboard"));
        key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(client.routes().last(), QStringLiteral("/ApplicationList"), journeyWait);
        QTRY_COMPARE_WITH_TIMEOUT(QString::fromStdString(backend.firstApp(publisher)["status"].get<std::string>()),
                                  QStringLiteral("pending_admin_txt_check"), journeyWait);
        QCOMPARE(backend.post("/change_app_status", {{"app_id", appId}, {"status", "pending_admob_approval"}, {"rejection_reason", "accepted"}}, admin).value("code", 0), 200);

        // Escape closes the list; its opener has the focus again.
        key(Qt::Key_Escape);
        QTRY_COMPARE_WITH_TIMEOUT(client.routes(), QStringList{"/Home_app"}, journeyWait);

        // An ad unit: list, the unit button, a format, its name, Enter.
        KEEP_ACTIVE(client);
        TAB_TO("applicationListButton");
        key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(client.routes().last(), QStringLiteral("/ApplicationList"), journeyWait);
        QTRY_VERIFY_WITH_TIMEOUT(client.shown(QStringLiteral("adUnitButton")), journeyWait);
        TAB_TO("adUnitButton");
        key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(client.routes().last(), QStringLiteral("/AddUnitScreen"), journeyWait);
        TAB_TO("format_banner");
        key(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(isControl(focused(), QStringLiteral("adUnitNameField")), journeyWait);
        TYPE_HERE(QStringLiteral("Key banner"));
        key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(client.routes().last(), QStringLiteral("/ApplicationList"), journeyWait);
        Json units = backend.firstApp(publisher)["adunits"];
        QCOMPARE(int(units.size()), 1);
        QCOMPARE(units[0]["name"].get<std::string>(), std::string("Key banner"));
        key(Qt::Key_Escape);
        QTRY_COMPARE_WITH_TIMEOUT(client.routes(), QStringList{"/Home_app"}, journeyWait);

        // The wallet, from the payment tab (Ctrl+3).
        KEEP_ACTIVE(client);
        QTest::keySequence(focused(), QKeySequence(Qt::CTRL | Qt::Key_3));
        QTRY_VERIFY_WITH_TIMEOUT(client.shown(QStringLiteral("addWalletButton")), journeyWait);
        TAB_TO("addWalletButton");
        key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(client.routes().last(), QStringLiteral("/AddWalletForms"), journeyWait);
        QTRY_VERIFY_WITH_TIMEOUT(isControl(focused(), QStringLiteral("ownerNameField")), journeyWait);
        TYPE_HERE(QStringLiteral("Key Publisher"));
        TAB_TO("cardNumberField");
        TYPE_HERE(QStringLiteral("6037991234567890"));
        TAB_TO("walletField");
        TYPE_HERE(QStringLiteral("TKeyboardWallet"));
        key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(client.routes(), QStringList{"/Home_app"}, journeyWait);
        const Json wallets = backend.user(publisher)["wallets"];
        QCOMPARE(int(wallets.size()), 1);
        QCOMPARE(wallets[0]["properties"][1]["value"].get<std::string>(), std::string("TKeyboardWallet"));
        // Back on the home shell the focus is on a control, never on the theme switch.
        QTRY_VERIFY(focused() && focused()->isVisible());
        QVERIFY(focused()->objectName() != QLatin1String("themeSwitch"));
    }

    void administratorWithTheKeyboardAlone()
    {
        Console::Capture console(true);
        const QString adminName = QStringLiteral("keyboard_admin");
        const QString adminPass = QStringLiteral("Admin#Keys42");
        JourneyServer demo(true, adminName.toStdString(), adminPass.toStdString());
        BackendClient backend(demo.server.port());
        const std::string adminToken = backend.login(adminName.toStdString(), adminPass.toStdString());
        QVERIFY(!adminToken.empty());
        TempDataDir clientData;

        JourneyClient client(clientData.path(), demo.baseUrl());
        QVERIFY(client.opened);
        client.window->showNormal();
        client.window->resize(1280, 800);
        QTRY_COMPARE_WITH_TIMEOUT(client.routes(), QStringList{"/sighUp_app"}, journeyWait);
        KEEP_ACTIVE(client);
        QTRY_VERIFY_WITH_TIMEOUT(isControl(focused(), QStringLiteral("loginUserName")), journeyWait);
        TYPE_HERE(adminName);
        TAB_TO("loginPassword");
        TYPE_HERE(adminPass);
        key(Qt::Key_Return);
        QTRY_VERIFY2_WITH_TIMEOUT(client.routes() == QStringList{"/Home_app"},
                                  qPrintable(lastWords(client.banners, console.lines())), journeyWait);

        // The admin tab (Ctrl+5), its application list, the first review of "Weather Pal".
        KEEP_ACTIVE(client);
        QTest::keySequence(focused(), QKeySequence(Qt::CTRL | Qt::Key_5));
        QTRY_VERIFY_WITH_TIMEOUT(client.shown(QStringLiteral("AdminUsersList")), journeyWait);
        KEEP_ACTIVE(client);
        QVERIFY2(tabTo(inCard(QStringLiteral("AdminUsersList"), QString(), QStringLiteral("applicationListButton"))),
                 qPrintable(lastWalk.join(QStringLiteral(" > "))));
        key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(client.routes().last(), QStringLiteral("/AdminApplicationList_app"), journeyWait);
        const QString reviewed = QStringLiteral("app :  Weather Pal");
        QTRY_VERIFY_WITH_TIMEOUT(shownWith(client.window.get(), QStringLiteral("adminAppCard"), reviewed), journeyWait);
        QVERIFY2(tabTo(inCard(QStringLiteral("adminAppCard"), reviewed, QStringLiteral("goForButton"))),
                 qPrintable(lastWalk.join(QStringLiteral(" > "))));
        key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(client.routes().last(), QStringLiteral("/AdminVerificationScreen_app"), journeyWait);
        auto *review = client.shown<InitialReviewForm>(QStringLiteral("FirstAdminVerification"));
        QVERIFY(review);
        QTRY_VERIFY_WITH_TIMEOUT(review->isScrapingDone(), journeyWait);
        KEEP_ACTIVE(client);
        TAB_TO("pubTokenField");
        TYPE_HERE(QStringLiteral("ca-app-pub-1234567890123456~1000000999"));
        TAB_TO("pubTxtField");
        TYPE_HERE(QStringLiteral("adnetwork.test, pub-1234567890123456, DIRECT"));
        TAB_TO("acceptButton");
        key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(client.routes().last(), QStringLiteral("/AdminApplicationList_app"), journeyWait);
        const auto statusOf = [&backend, &adminToken](const std::string &name) {
            const Json all = backend.post("/get_all_apps", {{"count", "100"}, {"page", "1"}}, adminToken);
            for (const Json &app : all["msg"]["data"])
                if (app.value("name", std::string()) == name)
                    return app.value("status", std::string());
            return std::string();
        };
        QTRY_COMPARE_WITH_TIMEOUT(statusOf("Weather Pal"), std::string("pending_txt"), journeyWait);

        // A token for "Shop native" of "Word Garden", from the card's ad-unit button.
        const QString garden = QStringLiteral("app :  Word Garden");
        QTRY_VERIFY_WITH_TIMEOUT(shownWith(client.window.get(), QStringLiteral("adminAppCard"), garden), journeyWait);
        KEEP_ACTIVE(client);
        QVERIFY2(tabTo(inCard(QStringLiteral("adminAppCard"), garden, QStringLiteral("adUnitButton"))),
                 qPrintable(lastWalk.join(QStringLiteral(" > "))));
        key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(client.routes().last(), QStringLiteral("/Admin_AddUnitScreen"), journeyWait);
        QTRY_VERIFY_WITH_TIMEOUT(shownWith(client.window.get(), QStringLiteral("adUnitCard"), QStringLiteral("Shop native")),
                                 journeyWait);
        KEEP_ACTIVE(client);
        QVERIFY2(tabTo(inCard(QStringLiteral("adUnitCard"), QStringLiteral("Shop native"), QStringLiteral("addTokenButton"))),
                 qPrintable(lastWalk.join(QStringLiteral(" > "))));
        key(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(isControl(focused(), QStringLiteral("tokenField")), journeyWait);
        const QString token = QStringLiteral("ca-app-pub-1234567890123456/7700000002");
        TYPE_HERE(token);
        client.banners.clear();
        TAB_TO("addTokenConfirm");
        key(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(client.sawBanner(QStringLiteral("add ddUnit Successful")), journeyWait);
        QTRY_VERIFY_WITH_TIMEOUT(shownWith(client.window.get(), QStringLiteral("adUnitCard"), token), journeyWait);

        // Escape back to the hub, then a new panel from the panel list.
        while (client.routes().size() > 1) {
            const qsizetype depth = client.routes().size();
            KEEP_ACTIVE(client);
            key(Qt::Key_Escape);
            QTRY_VERIFY_WITH_TIMEOUT(client.routes().size() < depth, journeyWait);
        }
        QTRY_VERIFY_WITH_TIMEOUT(client.shown(QStringLiteral("AdminUsersList")), journeyWait);
        KEEP_ACTIVE(client);
        QVERIFY2(tabTo(inCard(QStringLiteral("AdminUsersList"), QString(), QStringLiteral("panelListButton"))),
                 qPrintable(lastWalk.join(QStringLiteral(" > "))));
        key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(client.routes().last(), QStringLiteral("/PanelList"), journeyWait);
        QTRY_VERIFY_WITH_TIMEOUT(client.shown(QStringLiteral("addPanelButton")), journeyWait);
        KEEP_ACTIVE(client);
        TAB_TO("addPanelButton");
        key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(client.routes().last(), QStringLiteral("/addPanel"), journeyWait);
        QTRY_VERIFY_WITH_TIMEOUT(isControl(focused(), QStringLiteral("panelNameField")), journeyWait);
        const qsizetype before = backend.post("/get_panels", Json::object(), adminToken)["msg"].size();
        TYPE_HERE(QStringLiteral("Keyboard panel"));
        TAB_TO("addButton");
        key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(qsizetype(backend.post("/get_panels", Json::object(), adminToken)["msg"].size()),
                                  before + 1, journeyWait);
        QCOMPARE(backend.post("/get_panels", Json::object(), adminToken)["msg"].back().value("name", std::string()),
                 std::string("Keyboard panel"));
        QTRY_VERIFY(focused() && focused()->isVisible());
    }
};

QUILLET_TEST(KeyboardJourneyTest)
#include "KeyboardJourneyTest.moc"

// What a screen reader finds on each main screen, in both themes: every control the keyboard
// reaches has a name and a role that says what it is (never a bare container), and the figures
// read as sentences.
#include <QAccessible>
#include <QTest>
#include <nlohmann/json.hpp>

#include "AccountScreenFixture.h"
#include "TestRegistry.h"
#include "navigation/TabSelection.h"
#include "screens/alerts/AlertsScreen.h"
#include "screens/applications/ApplicationWorkflowScreen.h"
#include "screens/breakdown/BreakdownScreen.h"
#include "screens/dashboard/FigureTile.h"
#include "screens/login/LoginScreen.h"
#include "screens/payment/WalletForm.h"
#include "screens/profile/PersonalDetailsScreen.h"
#include "shell/HomeShell.h"
#include "viewkit/ThemeMode.h"

namespace {

// One statistics row for the planted session; MATCHED_REQUESTS is twice IMPRESSIONS, so 1500
// impressions give 3000 matched requests.
Json statisticsRow(const char *date, qint64 earnings, qint64 impressions)
{
    return Json{{"DATE", date},       {"AD_UNIT", "unit-1"},        {"ESTIMATED_EARNINGS", earnings},
                {"CLICKS", 3},        {"IMPRESSIONS", impressions}, {"MATCHED_REQUESTS", impressions * 2},
                {"SHOW_RATE", 0.5}};
}

// Roles that only group other widgets and tell a reader nothing about what the control does; a tab
// stop with any of these five roles is reported.
bool isBareContainer(QAccessible::Role role)
{
    return role == QAccessible::Client || role == QAccessible::Grouping || role == QAccessible::Pane
        || role == QAccessible::NoRole || role == QAccessible::Window;
}

// Builds a fault line such as: ClassName#objectName "accessible name" (role in hex, no prefix);
// "?" stands in for the class when the node has no QObject.
QString describe(QAccessibleInterface *node)
{
    const QObject *object = node->object();
    return QStringLiteral("%1 \"%2\" (role %3)")
        .arg(object ? QString::fromLatin1(object->metaObject()->className()) + u'#' + object->objectName()
                    : QStringLiteral("?"),
             node->text(QAccessible::Name))
        .arg(int(node->role()), 0, 16);
}

// Searches at most four levels below node for a radio button; a null node or one without children
// gives false.
bool holdsChoices(QAccessibleInterface *node, int depth = 0)
{
    for (int i = 0; node && depth < 4 && i < node->childCount(); ++i) {
        QAccessibleInterface *child = node->child(i);
        if (child && (child->role() == QAccessible::RadioButton || holdsChoices(child, depth + 1)))
            return true;
    }
    return false;
}

// Walks the tree below node and lists each control the keyboard reaches that a reader could not
// tell apart or could not tell what it is.
void walk(QAccessibleInterface *node, QStringList &faults, int depth = 0)
{
    // An invisible node ends the walk of its whole subtree; the depth limit of 60 guards against
    // cycles or very deep trees.
    if (!node || !node->isValid() || depth > 60 || node->state().invisible)
        return;
    auto *widget = qobject_cast<QWidget *>(node->object());
    // Only enabled widgets whose focus policy includes the Tab bit are checked; disabled widgets
    // and click-only widgets are skipped, but their children are still walked.
    const bool tabStop = widget && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus);
    if (tabStop) {
        if (node->text(QAccessible::Name).trimmed().isEmpty())
            faults << QStringLiteral("no name: ") + describe(node);
        if (isBareContainer(node->role()))
            faults << QStringLiteral("bare container: ") + describe(node);
    }
    // A row of choices says what is chosen ("Metric", "Period"): the same chips may stand in
    // several rows of one screen.
    if (node->role() == QAccessible::Grouping && node->text(QAccessible::Name).trimmed().isEmpty()
        && holdsChoices(node))
        faults << QStringLiteral("unnamed choice row: ") + describe(node);
    // The Grouping check above applies whether or not the node is a tab stop, so unfocusable chip
    // rows are caught as well.
    for (int i = 0; i < node->childCount(); ++i)
        walk(node->child(i), faults, depth + 1);
}

// One row of the data-driven test: name becomes the data tag and open returns the screen's root
// widget, or null when it could not be opened.
struct ScreenCase
{
    const char *name;
    std::function<QWidget *(AccountScreenFixture &)> open;
};

// Opens the home shell and switches it to tab; the 30 ms settle lets the shell finish queued setup
// before the switch. Returns null when the route does not yield a HomeShell.
QWidget *homeOn(AccountScreenFixture &f, HomeTab tab)
{
    auto *home = f.open<HomeShell>(QStringLiteral("/Home_app"));
    if (!home)
        return nullptr;
    AccountScreenFixture::settle(30);
    TabSelection::of(home)->updateTab(tab);
    return home;
}

const QList<ScreenCase> &screens()
{
    // Built once and kept static, so the indexes stored by the _data function still address the
    // same cases when the test function runs.
    static const QList<ScreenCase> cases{
        {"log in", [](auto &f) { return f.template open<LoginScreen>(QStringLiteral("/Login_app")); }},
        {"sign up",
         [](auto &f) {
             auto *login = f.template open<LoginScreen>(QStringLiteral("/Login_app"));
             login->setFormMode(LoginScreen::SignUp);
             return login;
         }},
        {"dashboard", [](auto &f) { return homeOn(f, HomeTab::Dashboard); }},
        {"charts", [](auto &f) { return homeOn(f, HomeTab::Charts); }},
        {"payment", [](auto &f) { return homeOn(f, HomeTab::Payment); }},
        {"applications", [](auto &f) { return homeOn(f, HomeTab::Applications); }},
        {"admin", [](auto &f) { return homeOn(f, HomeTab::Admin); }},
        {"new application",
         [](auto &f) {
             // Screens without a named route are pushed as ready-made widgets under the default
             // "/page" route.
             return f.template push<QWidget>(
                 new ApplicationWorkflowScreen(ApplicationWorkflowScreen::Parameters::newApplication()));
         }},
        {"wallet", [](auto &f) { return f.template push<QWidget>(new WalletForm); }},
        {"personal details", [](auto &f) { return f.template push<QWidget>(new PersonalDetailsScreen); }},
        {"breakdown", [](auto &f) { return f.template push<QWidget>(new BreakdownScreen); }},
        {"alerts",
         [](auto &f) {
             // A rule and a recent alert, so that their rows are walked too.
             AppPreferences::instance().alertRules = Json::array({Json{{"id", 1}, {"kind", "zeroEarningsUnit"}}});
             // Both preferences are written before the screen is constructed.
             AppPreferences::instance().alertHistory = Json::array(
                 {Json{{"at", 0}, {"title", "An ad unit earned nothing yesterday"}, {"text", "Home showed ads."}}});
             return f.template push<QWidget>(new AlertsScreen);
         }},
    };
    return cases;
}

// Gives the session a verified admin user without wallets and two days of statistics, with
// hasStatistics set, so that home tabs have data to lay out.
void plantSession()
{
    auto &session = SessionStore::instance();
    session.userRecord = Json{{"id", 7},         {"username", "reader"}, {"email", "r@example.com"},
                              {"phone", "+15550100"}, {"verified", true}, {"is_admin", true},
                              {"full_name", "Ann Reader"}, {"wallets", Json::array()}};
    // Two rows, so that comparisons between days have something to compare.
    session.admobData = Json::array({statisticsRow("20260911", 2500000, 1500), statisticsRow("20260910", 1000000, 800)});
    session.hasStatistics = true;
}

} // namespace

class AccessibilityTreeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after every test row and puts the theme back to dark, so a light row does not change
    // the theme of the rows after it.
    void cleanup() { ThemeMode::isModeDark().set(true); }

    // One row per screen and theme: light rows first, then dark, with tags like "charts, dark".
    void everyControlHasANameAndARole_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<bool>("dark");
        for (bool dark : {false, true}) {
            for (int i = 0; i < screens().size(); ++i)
                QTest::addRow("%s, %s", screens().at(i).name, dark ? "dark" : "light") << i << dark;
        }
    }
    void everyControlHasANameAndARole()
    {
        QFETCH(int, screen);
        QFETCH(bool, dark);
        // A fresh fixture per row, so stores, window and navigation start empty each time.
        AccountScreenFixture f;
        plantSession();
        // The theme is set before the screen opens, so the screen is built in that theme rather
        // than switched into it.
        ThemeMode::isModeDark().set(dark);
        QWidget *root = screens().at(screen).open(f);
        QVERIFY(root);
        // Waits 100 ms for queued navigation and deferred layout to produce the widgets that are
        // walked.
        AccountScreenFixture::settle(100);
        QStringList faults;
        // The walk starts at the window, so the start page under the screen and the window frame
        // are checked too.
        walk(QAccessible::queryAccessibleInterface(f.window.get()), faults);
        // All faults are listed on failure, one per line, rather than only the first.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // The tiles on the dashboard say their sentence as static text.
    void figureTilesReadTheirSentence()
    {
        AccountScreenFixture f;
        plantSession();
        QWidget *home = homeOn(f, HomeTab::Dashboard);
        QVERIFY(home);
        AccountScreenFixture::settle(100);
        int tiles = 0;
        // Hidden tiles are skipped, but the check below needs at least one visible tile so the
        // test cannot pass on an empty dashboard.
        for (FigureTile *tile : home->findChildren<FigureTile *>()) {
            if (!tile->isVisible())
                continue;
            ++tiles;
            QAccessibleInterface *node = QAccessible::queryAccessibleInterface(tile);
            QCOMPARE(node->role(), QAccessible::StaticText);
            // The accessible name has to equal the tile's own sentence for its model, so any
            // change to spokenText shows here as well.
            QCOMPARE(node->text(QAccessible::Name), FigureTile::spokenText(tile->model()));
        }
        QVERIFY(tiles > 0);
    }

    void figureSentences_data()
    {
        QTest::addColumn<QString>("metric");
        QTest::addColumn<double>("value");
        QTest::addColumn<QStringList>("change");
        QTest::addColumn<QString>("spoken");
        // A change pair of a value and a percent gives "up" or "down" with the percent's
        // magnitude, and a pair of zeros reads "unchanged".
        QTest::newRow("earnings up") << "EARNINGS" << 45670000.0 << QStringList{"5000000.0", "12.00%"}
                                     << "Earnings, 45.670 dollars, up 12.00 %";
        QTest::newRow("impressions down") << "IMPRESSIONS" << 1500.0 << QStringList{"-500.0", "-25.00%"}
                                          << "Impressions, 1.5 thousand, down 25.00 %";
        // A change list with only "..." has nothing to compare, so the sentence ends after the
        // value.
        QTest::newRow("show rate, nothing to compare") << "SHOW RATE" << 0.75 << QStringList{"..."}
                                                       << "Show rate, 75.000 %";
        QTest::newRow("matched requests, flat") << "MATCHED REQUESTS" << 12.0 << QStringList{"0.0", "0.00%"}
                                                << "Matched requests, 12, unchanged";
    }
    void figureSentences()
    {
        QFETCH(QString, metric);
        QFETCH(double, value);
        QFETCH(QStringList, change);
        QFETCH(QString, spoken);
        // Only metric, value and change are set; spokenText must build the sentence from these
        // three alone.
        Figure figure;
        figure.metric = metric;
        figure.value = value;
        figure.change = change;
        QCOMPARE(FigureTile::spokenText(figure), spoken);
    }
};

QUILLET_TEST(AccessibilityTreeTest)
#include "AccessibilityTreeTest.moc"

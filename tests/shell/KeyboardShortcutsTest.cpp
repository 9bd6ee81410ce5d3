// The window's keys: Ctrl+1 … Ctrl+5 open the home entries, F5 loads the list on screen again,
// F1 or "?" shows the keys, Ctrl+Q closes the window, the page keys scroll, and the focus goes
// back to the control that opened a page when it closes, with a ring around it.
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

#include "StartFixture.h"
#include "TestRegistry.h"
#include "navigation/TabSelection.h"
#include "shell/HomeShell.h"
#include "shell/KeyboardShortcuts.h"
#include "viewkit/AlertDialog.h"
#include "viewkit/BannerHost.h"
#include "viewkit/FocusFrame.h"
#include "viewkit/NavigationButton.h"
#include "viewkit/PageFrame.h"
#include "viewkit/PillButton.h"
#include "viewkit/ThemeSwitch.h"

namespace {

Json keyboardUser(bool isAdmin)
{
    return Json{{"id", 7},           {"username", "planted_user"}, {"email", "p@example.com"}, {"phone", "+15550100"},
                {"verified", true},  {"is_admin", isAdmin},      {"full_name", "Pat Keys"}, {"wallets", Json::array()}};
}

// The window on the home shell of a user who logged in.
HomeShell *homeForKeys(StartFixture &f, bool isAdmin)
{
    f.plantCredentials();
    f.acceptLogin(keyboardUser(isAdmin));
    f.backend.on(QStringLiteral("/get_all_apps"), FakeBackend::envelope(200, Json{{"data", Json::array()}, {"total", 0}}));
    f.open(1100, 800);
    QDeadlineTimer deadline(10000);
    while (f.routes() != QStringList{"/Home_app"} && !deadline.hasExpired())
        settleFor(20);
    // Keys reach only the active window (the start may have made the window anew).
    f.window->activateWindow();
    if (!QTest::qWaitForWindowActive(f.window.get()))
        return nullptr;
    settleFor(50);
    // The welcome banner would take the first Escape.
    for (int i = 0; i < 10 && f.window->bannerHost()->current(); ++i) {
        f.window->bannerHost()->dismissCurrent();
        settleFor(20);
    }
    return qobject_cast<HomeShell *>(f.navigator()->currentPage());
}

void press(QKeySequence keys)
{
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    QTest::keySequence(target, keys);
}

// A page taller than the window, with a button at the top and a line edit below it.
QWidget *tallPage()
{
    PageFrameOptions options;
    options.title = QStringLiteral("Tall");
    options.showClose = true;
    auto *top = new PillButton(QStringLiteral("Top"), QStringLiteral("plus"), [](const LoadingButton::StopAction &stop) { stop(); });
    top->setObjectName(QStringLiteral("topButton"));
    auto *line = new QLineEdit(QStringLiteral("some text"));
    line->setObjectName(QStringLiteral("lineEdit"));
    auto *filler = new QWidget;
    filler->setMinimumHeight(3000);
    options.children = {top, line, filler};
    return new PageFrame(options);
}

} // namespace

class KeyboardShortcutsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ctrlAndADigitOpensAHomeEntry_data()
    {
        QTest::addColumn<bool>("isAdmin");
        QTest::addColumn<int>("digit");
        QTest::addColumn<int>("tab");
        QTest::newRow("charts") << false << 2 << int(HomeTab::Charts);
        QTest::newRow("payment") << false << 3 << int(HomeTab::Payment);
        QTest::newRow("applications") << false << 4 << int(HomeTab::Applications);
        QTest::newRow("no admin entry for a publisher") << false << 5 << int(HomeTab::Dashboard);
        QTest::newRow("admin") << true << 5 << int(HomeTab::Admin);
    }
    void ctrlAndADigitOpensAHomeEntry()
    {
        QFETCH(bool, isAdmin);
        QFETCH(int, digit);
        QFETCH(int, tab);
        StartFixture f;
        HomeShell *home = homeForKeys(f, isAdmin);
        QVERIFY(home);
        press(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + digit)));
        QCOMPARE(int(TabSelection::of(home)->currentTab()), tab);
        if (tab != int(HomeTab::Dashboard)) {
            // The keyboard carries on from the entry's button.
            auto *button = qobject_cast<NavigationButton *>(QApplication::focusWidget());
            QVERIFY(button);
            QVERIFY(button->isSelected());
        }
        press(QKeySequence(Qt::CTRL | Qt::Key_1));
        QCOMPARE(TabSelection::of(home)->currentTab(), HomeTab::Dashboard);
    }

    void f5LoadsTheListOnScreenAgain_data()
    {
        QTest::addColumn<bool>("isAdmin");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("path");
        QTest::newRow("dashboard") << false << int(HomeTab::Dashboard) << "/get_user_apps";
        QTest::newRow("applications") << false << int(HomeTab::Applications) << "/get_user_apps";
        QTest::newRow("charts without a chosen application") << false << int(HomeTab::Charts) << "/get_user_apps";
        QTest::newRow("payment: the user record with its wallets") << false << int(HomeTab::Payment) << "/get_user";
        QTest::newRow("admin") << true << int(HomeTab::Admin) << "/get_all_apps";
    }
    void f5LoadsTheListOnScreenAgain()
    {
        QFETCH(bool, isAdmin);
        QFETCH(int, tab);
        QFETCH(QString, path);
        StartFixture f;
        HomeShell *home = homeForKeys(f, isAdmin);
        QVERIFY(home);
        TabSelection::of(home)->updateTab(HomeTab(tab));
        settleFor(100);
        // Pressed again or held down while the list loads, it asks the backend once.
        const qsizetype before = f.backend.requestsTo(path).size();
        // Slow enough that a busy machine still presses during the load.
        f.backend.onceOn(path, {.status = 200, .body = R"({"code": 500, "msg": "slow"})", .delayMs = 1500});
        for (int i = 0; i < 4; ++i)
            press(QKeySequence(Qt::Key_F5));
        QTRY_VERIFY(f.backend.requestsTo(path).size() > before);
        settleFor(200);
        press(QKeySequence(Qt::Key_F5));
        settleFor(100);
        QCOMPARE(f.backend.requestsTo(path).size(), before + 1);
        // Once it has answered, F5 loads again.
        QDeadlineTimer deadline(10000);
        while (f.backend.requestsTo(path).size() == before + 1 && !deadline.hasExpired()) {
            press(QKeySequence(Qt::Key_F5));
            settleFor(50);
        }
        QCOMPARE(f.backend.requestsTo(path).size(), before + 2);
    }

    void f1AndQuestionMarkShowTheKeys()
    {
        StartFixture f;
        HomeShell *home = homeForKeys(f, false);
        QVERIFY(home);
        const auto help = [&f] { return f.window->findChild<AlertDialog *>(); };
        press(QKeySequence(Qt::Key_F1));
        QTRY_VERIFY(help());
        QCOMPARE(help()->title(), QStringLiteral("Keyboard shortcuts"));
        QCOMPARE(help()->findChildren<QWidget *>(QStringLiteral("shortcutKeys")).size(), KeyboardShortcuts::helpRows().size());
        // It opens on its close button: Enter closes it.
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("shortcutHelpClose"));
        // The whole list shows at once, its first row not scrolled away.
        settleFor(50);
        for (const QScrollArea *area : help()->findChildren<QScrollArea *>())
            QCOMPARE(area->verticalScrollBar()->value(), 0);
        const QWidget *firstKeys = help()->findChildren<QWidget *>(QStringLiteral("shortcutKeys")).constFirst();
        QVERIFY(!firstKeys->visibleRegion().isEmpty());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!help());

        // "?" on a button shows them; typed into a field it is only text.
        home->findChild<NavigationButton *>()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Question, Qt::ShiftModifier);
        QTRY_VERIFY(help());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!help());
        auto *field = new QLineEdit;
        f.navigator()->pushNow({{QStringLiteral("/field"), {}}, [field] { return field; }});
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("why?"));
        QCOMPARE(field->text(), QStringLiteral("why?"));
        settleFor(20);
        QVERIFY(!help());
    }

    void ctrlQClosesTheWindow()
    {
        StartFixture f;
        QVERIFY(homeForKeys(f, false));
        press(QKeySequence(Qt::CTRL | Qt::Key_Q));
        QTRY_VERIFY(!f.window->isVisible());
    }

    // Keys the focused control leaves alone scroll the page; a field keeps its own.
    void pageKeysScrollThePage()
    {
        StartFixture f;
        QVERIFY(homeForKeys(f, false));
        f.navigator()->pushNow({{QStringLiteral("/tall"), {}}, [] { return tallPage(); }});
        QWidget *page = f.navigator()->currentPage();
        QScrollBar *bar = static_cast<PageFrame *>(page)->scrollArea()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        auto *top = page->findChild<QWidget *>(QStringLiteral("topButton"));
        top->setFocus();
        QTest::keyClick(top, Qt::Key_End);
        QCOMPARE(bar->value(), bar->maximum());
        QTest::keyClick(top, Qt::Key_Home);
        QCOMPARE(bar->value(), 0);
        QTest::keyClick(top, Qt::Key_PageDown);
        QVERIFY(bar->value() > 0);
        QTest::keyClick(top, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(bar->value(), bar->maximum());
        bar->setValue(0);
        auto *line = page->findChild<QLineEdit *>(QStringLiteral("lineEdit"));
        line->setFocus();
        line->setCursorPosition(0);
        QTest::keyClick(line, Qt::Key_End);
        QCOMPARE(line->cursorPosition(), line->text().size());
        QCOMPARE(bar->value(), 0);
    }

    // A page opens on its first field or control (never the theme switch), and when it closes the
    // focus is back on the control that opened it, ringed.
    void focusGoesBackToTheOpenerWithARing()
    {
        StartFixture f;
        HomeShell *home = homeForKeys(f, false);
        QVERIFY(home);
        auto *opener = new QToolButton;
        opener->setObjectName(QStringLiteral("opener"));
        opener->setAccessibleName(QStringLiteral("Open"));
        opener->setFocusPolicy(Qt::StrongFocus);
        auto *other = new QPushButton(QStringLiteral("Other"));
        other->setFocusPolicy(Qt::StrongFocus);
        auto *below = new QWidget;
        auto *layout = new QVBoxLayout(below);
        layout->addWidget(new ThemeSwitch);
        layout->addWidget(opener);
        layout->addWidget(other);
        f.navigator()->pushNow({{QStringLiteral("/below"), {}}, [below] { return below; }});
        opener->setFocus(Qt::TabFocusReason);
        QCOMPARE(FocusFrame::ringed(), opener);

        f.navigator()->pushNow({{QStringLiteral("/tall"), {}}, [] { return tallPage(); }});
        QTRY_COMPARE(QApplication::focusWidget(), f.navigator()->currentPage()->findChild<QWidget *>(QStringLiteral("topButton")));
        f.navigator()->popNow();
        QCOMPARE(QApplication::focusWidget(), opener);
        QCOMPARE(FocusFrame::ringed(), opener);

        // An opener that went away: the first control of the page, not its theme switch.
        f.navigator()->pushNow({{QStringLiteral("/tall"), {}}, [] { return tallPage(); }});
        settleFor(20);
        delete opener;
        f.navigator()->popNow();
        QCOMPARE(QApplication::focusWidget(), other);
    }
};

QUILLET_TEST(KeyboardShortcutsTest)
#include "KeyboardShortcutsTest.moc"

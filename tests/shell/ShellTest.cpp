/*
 * Covers the shell's building blocks in isolation: width classes and the widgets that follow them,
 * form row layout, tab selection, the route table, the navigator's deferred pushes and pops, page
 * frames, theme switching with its cross-fade, and the website launcher. Before each test, init
 * binds no theme store, forces dark mode and clears registered screens, so one test's routes and
 * theme do not carry over to the next. WidthProbe records the width class of every restyle it
 * gets, and measuredScreen builds one that is styled before it has a window. Several tests use
 * these to check that a screen ends up styled only for the window it opens in.
 */
#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

#include "TaskRunner.h"
#include "TestRegistry.h"
#include "settings/Settings.h"
#include "shell/AppLayout.h"
#include "viewkit/FormResponsive.h"
#include "shell/MainWindow.h"
#include "navigation/TabSelection.h"
#include "shell/RootView.h"
#include "navigation/Navigator.h"
#include "navigation/HomeTabs.h"
#include "viewkit/Responsive.h"
#include "navigation/Router.h"
#include "navigation/PageRoute.h"
#include "viewkit/Styles.h"
#include "viewkit/PageFrame.h"
#include "viewkit/FirstShowRestyle.h"
#include "viewkit/KitView.h"
#include "viewkit/ThemeMode.h"
#include "viewkit/ThemeSwitch.h"
#include "viewkit/WebSiteLauncher.h"

// Registers the nested list as a metatype so formRows_data can use it as a QTest column type.
Q_DECLARE_METATYPE(QList<QList<int>>)

namespace {

// Remembers the width class it was last styled for.
class WidthProbe : public KitView
{
public:
    using KitView::KitView;
    // Empty until the first restyle, and afterwards the class used by the latest restyle.
    std::optional<WidthClass> styledFor;
    // A test can check this list to see whether a view was ever styled for a width class other
    // than the final one.
    QList<WidthClass> styles; // every restyle, in order

protected:
    // Records the width class that Responsive reports for this view at the moment of each restyle.
    void restyle() override
    {
        styledFor = Responsive::widthClass(this);
        styles.append(*styledFor);
    }
};

// A screen that measures itself while it is built, as most do, and so is styled before it has
// a window.
QWidget *measuredScreen()
{
    // The probe is added to a screen with no parent, so at this point the screen is not in any
    // window yet.
    auto *screen = new QWidget;
    auto *layout = new QVBoxLayout(screen);
    layout->addWidget(new WidthProbe);
    // Polishing and sizing the screen here restyles the probe before it has a window, as the
    // comment above describes. The tests then check which width class that early restyle used.
    screen->ensurePolished();
    screen->adjustSize();
    return screen;
}

} // namespace

class ShellTest : public QObject
{
    Q_OBJECT

    static QCoro::Task<bool> launch()
    {
        // Wraps the launcher in a task that runTask can run. A failure inside it is reported
        // through the result's error field.
        co_await WebSiteLauncher::launchUrlIfPossible();
        co_return true;
    }

    // A page with the theme switch in its title bar, pushed over the window's first page.
    static PageFrame *pushThemeSwitchPage(MainWindow &window)
    {
        // The page is pushed with pushNow, so it is on the navigator as soon as this helper
        // returns.
        PageFrameOptions options;
        options.showThemeSwitch = true;
        auto *page = new PageFrame(options);
        window.root()->navigator()->pushNow({{QStringLiteral("/page"), {}}, [page] { return page; }});
        return page;
    }

private Q_SLOTS:
    void init()
    {
        // Unbinds the theme store and sets dark mode, which themeFollowsThePreferenceEverywhere
        // relies on when it expects dark at the start.
        ThemeMode::bind(nullptr);
        ThemeMode::isModeDark().set(true);
        // Clears screens registered by earlier tests, such as those registered in routeTable.
        Router::clearScreens();
    }

    void widthClasses_data()
    {
        // The thresholds are 650 for tablet and 1100 for desktop. The 649.9 and 1099.9 rows show
        // that a fraction below a threshold still falls in the lower class.
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("widthClass");
        QTest::newRow("just below tablet") << 649.9 << int(WidthClass::Mobile);
        QTest::newRow("tablet starts at 650") << 650.0 << int(WidthClass::Tablet);
        QTest::newRow("still tablet") << 1099.9 << int(WidthClass::Tablet);
        QTest::newRow("desktop starts at 1100") << 1100.0 << int(WidthClass::Desktop);
        QTest::newRow("narrowest window") << 480.0 << int(WidthClass::Mobile);
    }
    void widthClasses()
    {
        QFETCH(double, width);
        QFETCH(int, widthClass);
        QCOMPARE(int(Responsive::widthClassFor(width)), widthClass);
    }

    void responsiveFollowsItsOwnWidth()
    {
        auto *mobile = new QWidget;
        auto *desktop = new QWidget;
        Responsive view(mobile, desktop);
        // With only a mobile and a desktop child, a tablet width of 800 is given the desktop
        // child.
        QCOMPARE(view.childFor(800), desktop); // no tablet child: the desktop one
        QCOMPARE(view.childFor(649), mobile);
        // After the view is shown, current() follows the view's own width. Resizing it from 800 to
        // 600 switches it to the mobile child.
        view.resize(800, 100);
        view.show();
        QCOMPARE(view.current(), desktop);
        view.resize(600, 100);
        QCOMPARE(view.current(), mobile);
    }

    void formRows_data()
    {
        // Expected rows hold child indexes, and -1 marks an empty cell that pads a short last row.
        // For example, five children with pattern [2] give {0,1}, {2,3}, {4,-1}.
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("pattern");
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QList<QList<int>>>("rows");
        QTest::newRow("desktop [2], five children") << 5 << QList<int>{2} << true
                                                     << QList<QList<int>>{{0, 1}, {2, 3}, {4, -1}};
        QTest::newRow("tablet [1], five children") << 5 << QList<int>{1} << false
                                                    << QList<QList<int>>{{0}, {1}, {2}, {3}, {4}};
        QTest::newRow("[3, 1], two children") << 2 << QList<int>{3, 1} << true << QList<QList<int>>{{0, 1, -1}};
        // After the pattern [1, 3] is used up, the remaining two children fill one row of two,
        // which is why 6 children give {0}, {1,2,3}, {4,5}.
        QTest::newRow("pattern then fixed rows of 2") << 6 << QList<int>{1, 3} << true
                                                       << QList<QList<int>>{{0}, {1, 2, 3}, {4, 5}};
        // Zero children give no rows at all, not one empty row.
        QTest::newRow("no children") << 0 << QList<int>{2} << true << QList<QList<int>>{};
    }
    void formRows()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, pattern);
        QFETCH(bool, desktop);
        QFETCH(QList<QList<int>>, rows);
        QCOMPARE(FormResponsive::rowsFor(count, pattern, desktop), rows);
    }

    void formFollowsTheWindowClass()
    {
        QWidget window;
        window.resize(1200, 600);
        QList<QWidget *> children;
        for (int i = 0; i < 5; ++i)
            children.append(new QWidget);
        // At 1200 wide the window is desktop, and {2} puts the five children in three rows, the
        // last padded with nullptr. At 900 each child gets its own row.
        auto *form = new FormResponsive(children, {2}, {1}, {1}, &window);
        window.show();
        QCOMPARE(form->rows().size(), 3);
        QCOMPARE(form->rows().at(2), (QList<QWidget *>{children.at(4), nullptr}));
        window.resize(900, 600);
        // The resize alone does not redo the rows here. restyleTree is what applies the new width
        // class.
        KitView::restyleTree(&window);
        QCOMPARE(form->rows().size(), 5);
        QCOMPARE(form->rows().at(4), (QList<QWidget *>{children.at(4)}));
    }

    void typingGoesOnWhenTheFormChangesItsRows()
    {
        // Widening the window across a width class moves the fields into new rows: the field
        // being typed in keeps the keyboard.
        QWidget window;
        // At 600 wide each field gets its own row, so there are two rows. At 1200 both fields
        // share one row.
        window.resize(600, 400);
        auto *first = new QLineEdit;
        auto *second = new QLineEdit;
        auto *form = new FormResponsive({first, second}, {2}, {1}, {1}, &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        second->setFocus();
        QTest::keyClicks(second, QStringLiteral("ab"));
        QCOMPARE(form->rows().size(), 2);
        window.resize(1200, 400);
        KitView::restyleTree(&window);
        QCOMPARE(form->rows().size(), 1);
        // After the fields move into the new row, the field that had the focus must get it back,
        // and new keystrokes continue its text rather than landing in the other field.
        QTRY_COMPARE(QApplication::focusWidget(), second);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("cd"));
        QCOMPARE(second->text(), QStringLiteral("abcd"));
        QCOMPARE(first->text(), QString());
    }

    void formRebuiltDuringAThemeChangeKeepsQtsWidgetsAlive()
    {
        // Built away from the window, the form has its mobile rows; placed by hand into a page
        // already shown, its first restyle in the desktop-wide window comes from the theme's style
        // sheet, while Qt walks every widget.
        MainWindow window;
        window.resize(1280, 700);
        window.show();
        auto *host = new QWidget;
        auto *hostLayout = new QVBoxLayout(host);
        window.root()->navigator()->pushNow({{QStringLiteral("/form"), {}}, [host] { return host; }});
        // Processes events so the host page is shown before the form is placed into it.
        QCoreApplication::processEvents();
        QList<QWidget *> children{new QWidget, new QWidget, new QWidget};
        auto *page = new QWidget;
        // Built under a page with no window, so its three children start in three single rows.
        auto *form = new FormResponsive(children, {2, 1}, {1}, {1}, page);
        (new QVBoxLayout(page))->addWidget(form);
        form->ensurePolished(); // as a page does that shows its content before it is pushed
        // Placing the page into the shown host does not restyle the form by itself. The row count
        // stays at 3 until the theme changes.
        QCOMPARE(form->rows().size(), 3);
        QList<QPointer<QWidget>> oldRows;
        for (QWidget *child : children)
            oldRows.append(child->parentWidget());
        hostLayout->addWidget(page);
        QCOMPARE(form->rows().size(), 3);
        // Switching the theme away and back restyles the form for the desktop window, and pattern
        // {2, 1} gives two rows: {0,1} and {2}.
        Styles::applyTheme(false);
        Styles::applyTheme(true);
        QCOMPARE(form->rows().size(), 2);
        for (const QPointer<QWidget> &row : oldRows)
            QVERIFY(row); // still alive inside the style sheet walk
        // The old row widgets are removed only when deferred deletes are delivered, not while the
        // style sheet walk may still reach them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QPointer<QWidget> &row : oldRows)
            QVERIFY(!row);
        // The last child is shown again in its new row.
        QTRY_VERIFY(children.at(2)->isVisible());
    }

    void tabSelectionNotifiesEvenWhenUnchanged()
    {
        TabSelection changer;
        // updateTab emits changed even when the tab stays the same, so two updates give two
        // signals.
        QSignalSpy spy(&changer, &TabSelection::changed);
        QCOMPARE(changer.currentTab(), HomeTab::Dashboard);
        changer.updateTab(HomeTab::Dashboard);
        changer.updateTab(HomeTab::Applications);
        QCOMPARE(spy.size(), 2);
        QCOMPARE(changer.currentTab(), HomeTab::Applications);
    }

    void navigationItems()
    {
        // Five tabs, with Applications at index 3. Its string key is checked as written, and each
        // tab must have an icon when drawn in black.
        QCOMPARE(HomeTabs::values().size(), 5);
        QCOMPARE(int(HomeTab::Applications), 3);
        QCOMPARE(HomeTabs::toString(HomeTab::Applications), QStringLiteral("NavigationItems.pieChart"));
        for (HomeTab item : HomeTabs::values())
            QVERIFY(!HomeTabs::icon(item, Qt::black).isNull());
    }

    void routeTable_data()
    {
        QTest::addColumn<QString>("name");
        // Names must match exactly: a different case or a trailing space falls through to the
        // not-found page.
        QTest::addColumn<QString>("shows"); // "registered" or "notFound"
        QTest::newRow("home shell") << "/Home_app" << "registered";
        QTest::newRow("change password, not plugged in") << "/changePassword_app" << "notFound";
        QTest::newRow("sign up") << "/sighUp_app" << "registered";
        QTest::newRow("login") << "/Login_app" << "registered";
        QTest::newRow("complete profile, not plugged in") << "/CompleteProfile_app" << "notFound";
        QTest::newRow("case differs") << "/home_app" << "notFound";
        QTest::newRow("trailing space") << "/Login_app " << "notFound";
        QTest::newRow("label only") << "/ApplicationList" << "notFound";
    }
    void routeTable()
    {
        QFETCH(QString, name);
        QFETCH(QString, shows);
        QStringList built;
        auto builder = [&built](const RouteSettings &settings) -> QWidget * {
            built.append(settings.name + QLatin1Char(':') + Router::loginModeFor(settings.name));
            auto *page = new QWidget;
            page->setObjectName(QStringLiteral("registered"));
            return page;
        };
        // Only /Home_app and /Login_app are registered here. The /sighUp_app row still builds
        // through this builder, and the builder records its login mode as "login".
        Router::registerScreen(QStringLiteral("/Home_app"), builder);
        Router::registerScreen(QStringLiteral("/Login_app"), builder);
        // The route carries the name and argument given to generateRoute, and build() creates the
        // page only when it is called.
        const PageRoute route = Router::generateRoute({name, QStringLiteral("argument")});
        QCOMPARE(route.settings.name, name);
        QCOMPARE(route.settings.arguments.toString(), QStringLiteral("argument"));
        // The built page has no parent, so the test owns it and deletes it.
        std::unique_ptr<QWidget> page(route.build());
        const QString expected =
            shows == QLatin1String("notFound") ? QStringLiteral("pageNotFound") : QStringLiteral("registered");
        QCOMPARE(page->objectName(), expected);
        if (name == QLatin1String("/sighUp_app"))
            QCOMPARE(built, QStringList{"/sighUp_app:login"});
    }

    void navigatorPushesAndPopsAfterTheCurrentFrame()
    {
        Navigator navigator;
        navigator.pushNow(PageRoute{{QStringLiteral("/first"), {}}, [] { return new QWidget; }});
        // push only queues the page: the route list changes once events are processed.
        navigator.push(PageRoute{{QStringLiteral("/ApplicationList"), {}}, [] { return new QWidget; }});
        QCOMPARE(navigator.routeNames(), QStringList{"/first"});
        QCoreApplication::processEvents();
        QCOMPARE(navigator.routeNames(), (QStringList{"/first", "/ApplicationList"}));
        QPointer<QWidget> top = navigator.currentPage();
        // pop is deferred in the same way, and the removed page is deleted only when deferred
        // deletes are sent.
        navigator.pop();
        QCoreApplication::processEvents();
        QCOMPARE(navigator.routeNames(), QStringList{"/first"});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(top.isNull());
        navigator.pop(); // never the last page
        // Replaces all routes with an unknown name, which leaves one route showing the not-found
        // page.
        navigator.pushNamedAndRemoveAll(QStringLiteral("/nowhere"));
        QCoreApplication::processEvents();
        QCOMPARE(navigator.routeNames(), QStringList{"/nowhere"});
        QCOMPARE(navigator.currentPage()->objectName(), QStringLiteral("pageNotFound"));
    }

    void openPushesOnTheContextsNavigatorAfterTheCurrentFrame()
    {
        Navigator navigator;
        navigator.pushNow({{QStringLiteral("/Home_app"), {}}, [] { return new QWidget; }});
        int built = 0;
        auto build = [&built] {
            ++built;
            auto *page = new QWidget;
            page->setObjectName(QStringLiteral("applicationList"));
            return page;
        };
        // open finds the navigator through the context widget's ancestors and calls the builder
        // only once the event loop runs.
        auto *inside = new QWidget(navigator.currentPage());
        Navigator::open(inside, QStringLiteral("/ApplicationList"), build);
        QCOMPARE(built, 0);
        QCoreApplication::processEvents();
        QCOMPARE(navigator.routeNames(), (QStringList{"/Home_app", "/ApplicationList"}));
        QCOMPARE(navigator.currentPage()->objectName(), QStringLiteral("applicationList"));

        // A context in no navigator, or none at all, opens nothing.
        QWidget outside;
        // A widget outside any navigator, or a null context, builds and pushes nothing, so the
        // builder count stays at 1.
        Navigator::open(&outside, QStringLiteral("/elsewhere"), build);
        Navigator::open(nullptr, QStringLiteral("/elsewhere"), build);
        QCoreApplication::processEvents();
        QCOMPARE(built, 1);
        QCOMPARE(navigator.routeNames(), (QStringList{"/Home_app", "/ApplicationList"}));
    }

    void screensTakeTheWidthClassOfTheWindowTheyOpenIn_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("pushed");
        // Each width is tried both ways: pushed through the navigator, and placed by hand into a
        // page that is already shown.
        for (int width : {600, 900, 1280}) {
            QTest::addRow("%d pushed page", width) << width << true;
            QTest::addRow("%d screen placed in a shown page", width) << width << false;
        }
    }
    void screensTakeTheWidthClassOfTheWindowTheyOpenIn()
    {
        QFETCH(int, width);
        QFETCH(bool, pushed);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *navigator = new Navigator;
        layout->addWidget(navigator);
        navigator->pushNow({{QStringLiteral("/Home_app"), {}}, [] { return new QWidget; }});
        window.resize(width, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (pushed) {
            navigator->push({{QStringLiteral("/page"), {}}, measuredScreen});
        } else {
            // A screen added by hand to a shown page is wrapped with FirstShowRestyle::install
            // before it is added.
            auto *column = new QVBoxLayout(navigator->currentPage());
            // As the typed screen builders hand a screen over.
            column->addWidget(FirstShowRestyle::install(measuredScreen()));
        }
        QTRY_VERIFY(window.findChild<WidthProbe *>() && window.findChild<WidthProbe *>()->isVisible());
        // The probe's last style must match the window's width class: 600 gives Mobile, 900 Tablet
        // and 1280 Desktop.
        QCOMPARE(window.findChild<WidthProbe *>()->styledFor, std::optional(Responsive::widthClassFor(width)));
    }

    // Built for a default width, every view of a page (and a home tab) was built again when it
    // reached the window: the whole home twice on each start.
    void pagesAndTabsAreBuiltOnceForTheirWindow_data()
    {
        QTest::addColumn<int>("width");
        for (int width : {600, 900, 1280})
            QTest::addRow("%d", width) << width;
    }
    void pagesAndTabsAreBuiltOnceForTheirWindow()
    {
        QFETCH(int, width);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *navigator = new Navigator;
        layout->addWidget(navigator);
        window.resize(width, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        navigator->pushNow({{QStringLiteral("/page"), {}}, measuredScreen});
        auto *probe = window.findChild<WidthProbe *>();
        QVERIFY(probe);
        QTRY_VERIFY(probe->isVisible());
        // True only when the view was restyled at least once and every restyle used the given
        // class. One restyle for the wrong width fails it.
        const auto onlyFor = [](const QList<WidthClass> &styles, WidthClass widthClass) {
            return !styles.isEmpty() && styles.count(widthClass) == styles.size();
        };
        QVERIFY(onlyFor(probe->styles, Responsive::widthClassFor(width)));

        // A tab's screen, built by a shown page for the page's window.
        QWidget *page = navigator->currentPage();
        WidthProbe *tab = nullptr;
        {
            // Views built inside this scope are styled for the page's window. The scope ends at
            // the closing brace, before the view is added to the layout.
            const Responsive::BuildingFor building(Responsive::hostWindow(page));
            tab = new WidthProbe;
            tab->ensurePolished();
        }
        page->layout()->addWidget(tab);
        QTRY_VERIFY(tab->isVisible());
        QVERIFY(onlyFor(tab->styles, Responsive::widthClassFor(width)));
        // Outside any such scope a view without a parent is its own window, as before.
        WidthProbe alone;
        alone.resize(width, 100);
        alone.ensurePolished();
        QVERIFY(onlyFor(alone.styles, Responsive::widthClassFor(width)));
    }

    void closeButtonLeavesThePage()
    {
        Navigator navigator;
        navigator.pushNow({{QStringLiteral("/below"), {}}, [] { return new QWidget; }});
        navigator.pushNow({{QStringLiteral("/page"), {}}, [] {
                               PageFrameOptions options;
                               options.title = QStringLiteral("page");
                               options.showClose = true;
                               return new PageFrame(options);
                           }});
        // The close button pops the page once events are processed, leaving the page below it.
        navigator.currentPage()->findChild<QToolButton *>(QStringLiteral("closeButton"))->click();
        QCoreApplication::processEvents();
        QCOMPARE(navigator.routeNames(), QStringList{"/below"});
    }

    void themeFollowsThePreferenceEverywhere()
    {
        MainWindow window;
        window.resize(1200, 700);
        window.show();
        // Starts dark because init set the preference to dark.
        QVERIFY(Styles::isDark(&window));
        PageFrame *page = pushThemeSwitchPage(window);
        auto *themeSwitch = page->findChild<ThemeSwitch *>();
        QVERIFY(themeSwitch && themeSwitch->isOn());
        // One click on the switch turns the preference off, and the page and the root both become
        // light.
        QTest::mouseClick(themeSwitch, Qt::LeftButton);
        QVERIFY(!ThemeMode::isModeDark().get());
        QVERIFY(!Styles::isDark(page));
        QVERIFY(!Styles::isDark(window.root()));
        QCOMPARE(Styles::cardColor(page), QColor(Qt::white));
        // Setting the preference back to dark in code changes the card colour without another
        // click.
        ThemeMode::isModeDark().set(true);
        QCOMPARE(Styles::cardColor(page), QColor::fromRgba(0xFF292929));
    }

    // The cross-fade starts from the window as it was shown, and keeps that picture while the
    // window paints itself in the new theme under it.
    void themeFadeStartsFromTheShownWindow()
    {
        MainWindow window;
        window.resize(900, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        pushThemeSwitchPage(window);
        // Waits briefly so the pushed page is painted before the window is grabbed.
        QTest::qWait(50);
        const QImage before = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ThemeMode::isModeDark().set(false);
        // The fade label exists as soon as the preference changes, and it is the size of the
        // window.
        QPointer<QLabel> fade = window.findChild<QLabel *>(QStringLiteral("themeFade"));
        QVERIFY(fade);
        QCOMPARE(fade->pixmap().deviceIndependentSize().toSize(), window.size());
        // 30 ms later the label still shows the picture grabbed before the change, while the
        // window under it repaints in the light theme.
        QTest::qWait(30);
        QVERIFY(fade);
        QCOMPARE(fade->pixmap().toImage().convertToFormat(QImage::Format_RGB32), before);
    }

    void pageMarginsOnlyOnDesktop()
    {
        MainWindow window;
        PageFrameOptions options;
        // The 3/6/3 flexes show side margins at the desktop width of 1100. At 1099, which is
        // tablet, they are gone after events are processed.
        options.leftFlex = 3;
        options.contentFlex = 6;
        options.rightFlex = 3;
        auto *page = new PageFrame(options);
        window.root()->navigator()->pushNow({{QStringLiteral("/page"), {}}, [page] { return page; }});
        window.resize(1100, 600);
        window.show();
        QVERIFY(page->marginsShown());
        window.resize(1099, 600);
        QCoreApplication::processEvents();
        QVERIFY(!page->marginsShown());
    }

    void appLayoutSwitchesBetweenColumnAndRow()
    {
        QWidget window;
        window.resize(1200, 700);
        auto *content = new QWidget;
        QList<Qt::Orientation> panels;
        // The second builder receives the orientation of the panel it builds, so the test can
        // check the last panel built.
        auto *layout = new AppLayout(content, [] { return new QWidget; }, [&panels](Qt::Orientation o) {
            panels.append(o);
            return new QWidget;
        }, &window);
        window.show();
        KitView::restyleTree(&window);
        QVERIFY(!layout->isMobileLayout());
        // At 600 wide the layout switches to mobile, its last panel is horizontal, and the content
        // sits two parent levels below the layout.
        window.resize(600, 700);
        KitView::restyleTree(&window);
        QVERIFY(layout->isMobileLayout());
        QCOMPARE(panels.last(), Qt::Horizontal);
        QCOMPARE(content->parentWidget()->parentWidget(), layout);
    }

    void launcherReportsFailure()
    {
        Settings settings = Settings::defaults();
        // The failure message includes the address from the settings, so a fixed address is set
        // first.
        settings.webSiteAddress = QStringLiteral("http://127.0.0.1:8080/");
        Settings::setCurrent(settings);
        QList<QUrl> opened;
        // This opener reports failure, so launch gives "Could not launch …" with the address. The
        // opener is called once.
        WebSiteLauncher::setOpener([&](const QUrl &url) {
            opened.append(url);
            return false;
        });
        auto failed = runTask(launch());
        QVERIFY(failed.done);
        QCOMPARE(failed.error, QStringLiteral("Could not launch http://127.0.0.1:8080/"));
        QCOMPARE(opened.size(), 1);
        // An opener that succeeds leaves the error empty.
        WebSiteLauncher::setOpener([](const QUrl &) { return true; });
        auto worked = runTask(launch());
        QVERIFY(worked.done);
        QCOMPARE(worked.error, QString());
        // Resets the opener so later tests do not use this test's stub.
        WebSiteLauncher::setOpener({});
    }
};

QUILLET_TEST(ShellTest)
#include "ShellTest.moc"

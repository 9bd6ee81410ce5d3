// Interaction latency of the real client: the window, the home shell and its screens as the
// program builds them, logged in to the demo backend started in this process (loopback, a free
// port), on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
//
// What is timed: from the input event (a QTest click, delivered at once) to the end of the first
// frame painted with the result in place. A widget window paints and flushes its backing store
// when it handles QEvent::UpdateRequest; the application's notify() sees that event, checks the
// interaction's "result is there" condition just before the frame and takes the time when the
// frame has been flushed. Work a screen puts off until after that frame is not in the figure; the
// "settled" column shows when the event loop next had nothing queued (the program answers the
// next input only then).
//
// Interactions: each home tab, a period chip of the dashboard, the application list, an
// application's details and its ad units (pages over the shell), the administrator's application
// list and a review page, the theme switch; with the demo publisher and with the big one
// (quillet-demo-server --seed-big: 300 applications, 200 ad units, three years of statistics).
// Floor: the same click switching a QStackedWidget between the same screens, built once.
//
//   bench_interaction [--rounds N] [--json FILE] [--small-only | --big-only]
//
// Prints a table against the goals; --json writes one object per interaction group ("tab-switch",
// "period-change", "page-open", "theme-switch", and the same with "big-"), each
// {"medianMs", "floorMs" (tab switch and period change), "maxMs"}.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "DemoServer.h"
#include "common/Console.h"
#include "metrics/MetricNames.h"
#include "navigation/HomeTabs.h"
#include "navigation/Navigator.h"
#include "navigation/Pages.h"
#include "navigation/ScreenRegistry.h"
#include "net/ImageLoader.h"
#include "screens/dashboard/DashboardScreen.h"
#include "settings/Settings.h"
#include "shell/HomeShell.h"
#include "shell/MainWindow.h"
#include "shell/RootView.h"
#include "store/AppPreferences.h"
#include "store/BoxStore.h"
#include "store/CredentialStore.h"
#include "store/MemoryCredentialStore.h"
#include "store/SessionStore.h"
#include "viewkit/ChipStrip.h"
#include "viewkit/LoadingButton.h"
#include "viewkit/ThemeMode.h"

namespace {

constexpr int windowWidth = 1280;
constexpr int windowHeight = 800;
constexpr const char *adminUser = "bench_admin";
constexpr const char *adminPassword = "Bench#Admin2026";

// Times frames: the end of the first frame of the watched window that starts with ready() true.
class FrameClock : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (event->type() != QEvent::UpdateRequest || !m_watched || !m_ready || m_frameEndNs
            || (receiver != m_watched && receiver != m_watched->windowHandle()))
            return QApplication::notify(receiver, event);
        const bool showing = m_ready();
        const bool handled = QApplication::notify(receiver, event);
        if (showing)
            m_frameEndNs = m_clock.nsecsElapsed();
        return handled;
    }

    // Runs act (the input) and waits for the frame; milliseconds from input to frame and from
    // input to the next idle event loop, or nothing when no such frame came in time.
    struct Timing
    {
        double frameMs = 0;
        double settledMs = 0;
    };
    std::optional<Timing> time(QWidget *window, const std::function<void()> &act, std::function<bool()> ready,
                               int timeoutMs = 20000)
    {
        if (!m_clock.isValid())
            m_clock.start();
        m_watched = window;
        m_ready = std::move(ready);
        m_frameEndNs.reset();
        bool timedOut = false;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&timedOut] { timedOut = true; });
        guard.start(timeoutMs);
        const qint64 start = m_clock.nsecsElapsed();
        act();
        // A repaint needs no new input; make sure one is asked for once the result is there.
        while (!m_frameEndNs && !timedOut) {
            QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            if (!m_frameEndNs && m_ready && m_ready() && m_watched)
                m_watched->update();
        }
        m_ready = nullptr;
        if (!m_frameEndNs)
            return std::nullopt;
        // Settled: everything queued by then has run (the dispatcher is about to block).
        bool idle = false;
        qint64 idleNs = 0;
        const auto connection = QObject::connect(QAbstractEventDispatcher::instance(),
                                                 &QAbstractEventDispatcher::aboutToBlock, [&] {
                                                     if (!idle) {
                                                         idle = true;
                                                         idleNs = m_clock.nsecsElapsed();
                                                     }
                                                 });
        while (!idle && !timedOut)
            QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QObject::disconnect(connection);
        Timing timing;
        timing.frameMs = double(*m_frameEndNs - start) / 1e6;
        timing.settledMs = double((idle ? idleNs : m_clock.nsecsElapsed()) - start) / 1e6;
        return timing;
    }

private:
    QElapsedTimer m_clock;
    QPointer<QWidget> m_watched;
    std::function<bool()> m_ready;
    std::optional<qint64> m_frameEndNs;
};

FrameClock *frameClock()
{
    return static_cast<FrameClock *>(QCoreApplication::instance());
}

void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
}

bool waitFor(const std::function<bool()> &condition, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

QCoro::Task<void> noteOutcome(QCoro::Task<void> task, std::shared_ptr<std::optional<bool>> ok)
{
    try {
        co_await std::move(task);
        *ok = true;
    } catch (const std::exception &) {
        *ok = false;
    }
}

// Runs a store operation to its end; false when it threw or did not end.
bool runStoreTask(QCoro::Task<void> task)
{
    auto ok = std::make_shared<std::optional<bool>>();
    auto running = noteOutcome(std::move(task), ok);
    waitFor([&ok] { return ok->has_value(); }, 20000);
    return ok->value_or(false);
}

// The first visible widget of this type and name under root.
template <typename T = QWidget>
T *shown(const QWidget *root, const QString &name)
{
    for (T *child : root->findChildren<T *>(name)) {
        if (child->isVisible())
            return child;
    }
    return nullptr;
}

// One interaction's rounds.
struct Samples
{
    std::vector<double> frames;
    std::vector<double> settled;
    int failures = 0;
};

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

double maximum(const std::vector<double> &values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// Interactions by name ("tab-switch/charts"), in the order first measured.
class Results
{
public:
    void add(const QString &name, const std::optional<FrameClock::Timing> &timing)
    {
        if (!m_samples.count(name))
            m_order.push_back(name);
        Samples &s = m_samples[name];
        if (timing) {
            s.frames.push_back(timing->frameMs);
            s.settled.push_back(timing->settledMs);
        } else {
            ++s.failures;
            std::fprintf(stderr, "%s: no frame with the result\n", qPrintable(name));
        }
    }
    const std::vector<QString> &order() const { return m_order; }
    const Samples &at(const QString &name) const { return m_samples.at(name); }
    // Every sample of the names that start with prefix.
    Samples group(const QString &prefix) const
    {
        Samples out;
        for (const auto &[name, s] : m_samples) {
            if (!name.startsWith(prefix))
                continue;
            out.frames.insert(out.frames.end(), s.frames.begin(), s.frames.end());
            out.settled.insert(out.settled.end(), s.settled.begin(), s.settled.end());
            out.failures += s.failures;
        }
        return out;
    }

private:
    std::vector<QString> m_order;
    std::map<QString, Samples> m_samples;
};

// The demo backend of one run: the demo publisher (big or not) and an administrator.
struct Backend
{
    explicit Backend(bool big)
    {
        DemoServerOptions options;
        options.dataDir = data.path().toStdString();
        options.approvalDelaySeconds = 0;
        options.seed = true;
        options.seedBig = big;
        options.adminUser = adminUser;
        options.adminPassword = adminPassword;
        options.cheapPasswordHashing = true;
        options.workerThreads = 4;
        options.log = [](const std::string &) {};
        server.start(options);
    }
    ~Backend() { server.stop(); }

    QTemporaryDir data;
    DemoServer server;
};

// A closed page is deleted later; the bench pops pages outside any event loop, where the deferred
// delete would never come and old pages (still following the stored lists) would pile up.
void dropClosedPages()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One client as the program builds it, on its own data folder, logged in with stored credentials
// (the in-memory credential store), its window shown at 1280 x 800.
class Client
{
public:
    Client(const QString &baseUrl, const QString &user, const QString &password)
    {
        Settings s = Settings::defaults();
        s.baseUrl = baseUrl;
        s.dataDir = data.path();
        s.webSiteAddress = baseUrl + QStringLiteral("/");
        s.webAppOrigin = baseUrl;
        Settings::setCurrent(s);
        ImageLoader::instance().setCacheDirectory(data.path() + QStringLiteral("/cache/images"));
        CredentialStore::setCurrent(std::make_shared<MemoryCredentialStore>());
        BoxStore::reset();
        BoxStore::initialise(data.path());
        AppPreferences::reset();
        SessionStore::reset();
        opened = runStoreTask(AppPreferences::instance().initStore()) && runStoreTask(SessionStore::instance().initStore());
        ThemeMode::bind(&AppPreferences::instance().isModeDark);
        SessionStore::instance().userName = user;
        SessionStore::instance().password = password;
        registerAllScreens();
        window = std::make_unique<MainWindow>();
        window->resize(windowWidth, windowHeight);
        window->prepare([w = window.get()] { w->showAndActivate(); });
    }

    ~Client()
    {
        window.reset();
        settle(200);
        ThemeMode::bind(nullptr);
        runStoreTask(BoxStore::closeAll());
        BoxStore::reset();
        AppPreferences::reset();
        SessionStore::reset();
        CredentialStore::setCurrent(nullptr);
    }

    Navigator *navigator() const { return window->root()->navigator(); }
    QString route() const { return navigator()->currentSettings().name; }
    HomeShell *home() const { return window->findChild<HomeShell *>(); }

    // Logged in and on the home shell, its first screen shown and the start's work done.
    bool reachHome()
    {
        if (!opened)
            return false;
        const bool home = waitFor(
            [this] { return route() == QStringLiteral("/Home_app") && this->home() && this->home()->currentScreen(); },
            120'000);
        settle(1500);
        return home;
    }

    QWidget *tabButton(HomeTab tab) const
    {
        return shown(window.get(), QStringLiteral("navigation_") + HomeTabs::toString(tab).section(u'.', 1));
    }

    // Back to the shell (pages over it closed), on the given tab, settled.
    void backToTab(HomeTab tab)
    {
        while (navigator()->routeNames().size() > 1)
            navigator()->popNow();
        dropClosedPages();
        if (QWidget *button = tabButton(tab); button && home() && home()->currentScreenName() != HomeShell::screenNameFor(tab))
            click(button);
        waitFor([&] { return home() && home()->currentScreenName() == HomeShell::screenNameFor(tab); }, 10000);
        settle(300);
    }

    QTemporaryDir data;
    bool opened = false;
    std::unique_ptr<MainWindow> window;
};

QString tabLabel(HomeTab tab)
{
    switch (tab) {
    case HomeTab::Dashboard:
        return QStringLiteral("dashboard");
    case HomeTab::Charts:
        return QStringLiteral("charts");
    case HomeTab::Payment:
        return QStringLiteral("payment");
    case HomeTab::Applications:
        return QStringLiteral("applications");
    case HomeTab::Admin:
        break;
    }
    return QStringLiteral("admin");
}

const QList<HomeTab> publisherTabs{HomeTab::Charts, HomeTab::Payment, HomeTab::Applications, HomeTab::Dashboard};

void measureTabs(Client &client, Results &results, const QString &prefix, int rounds)
{
    client.backToTab(HomeTab::Dashboard);
    for (int round = 0; round < rounds; ++round) {
        for (HomeTab tab : publisherTabs) {
            QWidget *button = client.tabButton(tab);
            const QString expected = HomeShell::screenNameFor(tab);
            const auto timing = button ? frameClock()->time(
                                             client.window.get(), [button] { click(button); },
                                             [&client, expected] {
                                                 HomeShell *home = client.home();
                                                 return home && home->currentScreenName() == expected
                                                     && home->currentScreen() && home->currentScreen()->isVisible();
                                             })
                                       : std::nullopt;
            results.add(prefix + QStringLiteral("tab-switch/") + tabLabel(tab), timing);
            settle(100);
        }
    }
}

void measurePeriods(Client &client, Results &results, const QString &prefix, int rounds)
{
    static const QStringList periodNames{MetricNames::today, MetricNames::yesterday, MetricNames::last7Days,
                                         MetricNames::last28Days};
    client.backToTab(HomeTab::Dashboard);
    for (int round = 0; round < rounds; ++round) {
        for (int index : {1, 2, 3, 0}) {
            auto *dashboard = qobject_cast<DashboardScreen *>(client.home()->currentScreen());
            QWidget *chip = dashboard && dashboard->periodSelector() ? dashboard->periodSelector()->chip(index) : nullptr;
            if (chip)
                dashboard->periodSelector()->ensureWidgetVisible(chip);
            const int selected = index;
            const auto timing = chip ? frameClock()->time(
                                           client.window.get(), [chip] { click(chip); },
                                           [dashboard = QPointer<DashboardScreen>(dashboard), selected] {
                                               return dashboard && dashboard->periodSelector()->selectedIndex() == selected
                                                   && dashboard->selectedPeriod == periodNames.value(selected);
                                           })
                                     : std::nullopt;
            results.add(prefix + QStringLiteral("period-change"), timing);
            settle(100);
        }
    }
}

// Clicks the button and times until the navigator shows route.
std::optional<FrameClock::Timing> openPage(Client &client, QWidget *button, const QString &route)
{
    if (!button)
        return std::nullopt;
    return frameClock()->time(client.window.get(), [button] { click(button); }, [&client, route] {
        return client.route() == route && client.navigator()->currentPage()
            && client.navigator()->currentPage()->isVisible();
    });
}

void measurePublisherPages(Client &client, Results &results, const QString &prefix, int rounds)
{
    for (int round = 0; round < rounds; ++round) {
        client.backToTab(HomeTab::Applications);
        results.add(prefix + QStringLiteral("page-open/application-list"),
                    openPage(client, shown(client.window.get(), QStringLiteral("applicationListButton")),
                             QStringLiteral("/ApplicationList")));
        settle(300);
        QWidget *list = client.navigator()->currentPage();
        results.add(prefix + QStringLiteral("page-open/application-details"),
                    openPage(client, list ? shown(list, QStringLiteral("detailsButton")) : nullptr,
                             QStringLiteral("/AdmobAppInfoScreen")));
        settle(200);
        client.navigator()->popNow();
        dropClosedPages();
        settle(300);
        results.add(prefix + QStringLiteral("page-open/ad-units"),
                    openPage(client, list ? shown(list, QStringLiteral("adUnitButton")) : nullptr,
                             QStringLiteral("/AddUnitScreen")));
        settle(200);
    }
    client.backToTab(HomeTab::Dashboard);
}

void measureTheme(Client &client, Results &results, const QString &prefix, int rounds)
{
    client.backToTab(HomeTab::Dashboard);
    for (int round = 0; round < 2 * rounds; ++round) {
        QWidget *themeSwitch = shown(client.window.get(), QStringLiteral("themeSwitch"));
        const bool wasDark = client.window->root()->isDark();
        results.add(prefix + QStringLiteral("theme-switch"),
                    themeSwitch ? frameClock()->time(
                                      client.window.get(), [themeSwitch] { click(themeSwitch); },
                                      [&client, wasDark] { return client.window->root()->isDark() != wasDark; })
                                : std::nullopt);
        // The cross-fade runs out before the next switch.
        settle(RootView::themeTransitionMs + 150);
    }
}

void measureAdminPages(Client &client, Results &results, const QString &prefix, int rounds)
{
    for (int round = 0; round < rounds; ++round) {
        client.backToTab(HomeTab::Admin);
        results.add(prefix + QStringLiteral("page-open/admin-application-list"),
                    openPage(client, shown(client.window.get(), QStringLiteral("applicationListButton")),
                             QStringLiteral("/AdminApplicationList_app")));
        settle(300);
        QWidget *list = client.navigator()->currentPage();
        results.add(prefix + QStringLiteral("page-open/review"),
                    openPage(client, list ? shown(list, QStringLiteral("goForButton")) : nullptr,
                             QStringLiteral("/AdminVerificationScreen_app")));
        settle(300);
    }
}

// The floor: a stack of the same screens, built once, switched by a button row.
void measureFloor(Results &results, const QString &prefix, int rounds)
{
    QWidget window;
    window.setObjectName(QStringLiteral("floorWindow"));
    auto *column = new QVBoxLayout(&window);
    auto *buttons = new QHBoxLayout;
    column->addLayout(buttons);
    auto *stack = new QStackedWidget;
    column->addWidget(stack, 1);
    const QList<QWidget *> screens{Pages::dashboard(), Pages::charts(), Pages::payment(), Pages::applications()};
    QList<QPushButton *> switches;
    for (QWidget *screen : screens) {
        auto *button = new QPushButton(screen->objectName());
        const int index = stack->addWidget(screen);
        QObject::connect(button, &QPushButton::clicked, stack, [stack, index] { stack->setCurrentIndex(index); });
        buttons->addWidget(button);
        switches.append(button);
    }
    window.resize(windowWidth, windowHeight);
    window.show();
    settle(1000);
    for (int round = 0; round < rounds; ++round) {
        for (int index : {1, 2, 3, 0}) {
            QPushButton *button = switches[index];
            results.add(prefix + QStringLiteral("floor"),
                        frameClock()->time(&window, [button] { click(button); },
                                           [stack, index] { return stack->currentIndex() == index; }));
            settle(100);
        }
    }
}

struct Goal
{
    const char *group;
    bool floor;     // floorMs applies, and the median must be within twice the floor
    double median;  // the median's bound
};

const Goal goals[] = {{"tab-switch", true, 16}, {"period-change", true, 16}, {"page-open", false, 50}, {"theme-switch", false, 100}};

bool runPublisher(bool big, int rounds, Results &results)
{
    const QString prefix = big ? QStringLiteral("big-") : QString();
    std::fprintf(stderr, "starting the %s backend...\n", big ? "big" : "demo");
    Backend backend(big);
    const QString baseUrl = QString::fromStdString(backend.server.baseUrl());
    {
        const DemoCredentials publisher = backend.server.publisher();
        Client client(baseUrl, QString::fromStdString(publisher.user), QString::fromStdString(publisher.password));
        if (!client.reachHome()) {
            std::fprintf(stderr, "the %s publisher did not reach the home shell (route %s)\n", big ? "big" : "demo",
                         qPrintable(client.route()));
            return false;
        }
        measureTabs(client, results, prefix, rounds);
        measurePeriods(client, results, prefix, rounds);
        measurePublisherPages(client, results, prefix, rounds);
        measureTheme(client, results, prefix, rounds);
        client.window->hide();
        measureFloor(results, prefix, rounds);
    }
    {
        Client admin(baseUrl, QString::fromLatin1(adminUser), QString::fromLatin1(adminPassword));
        if (!admin.reachHome()) {
            std::fprintf(stderr, "the administrator did not reach the home shell (route %s)\n", qPrintable(admin.route()));
            return false;
        }
        measureAdminPages(admin, results, prefix, rounds);
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir cacheHome;
    if (cacheHome.isValid())
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheHome.path()));
    FrameClock app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillet-bench"));

    int rounds = 5;
    QString jsonFile;
    bool smallOnly = false;
    bool bigOnly = false;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--rounds") && i + 1 < args.size())
            rounds = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--json") && i + 1 < args.size())
            jsonFile = args[++i];
        else if (args[i] == QLatin1String("--small-only"))
            smallOnly = true;
        else if (args[i] == QLatin1String("--big-only"))
            bigOnly = true;
        else {
            std::fprintf(stderr, "usage: bench_interaction [--rounds N] [--json FILE] [--small-only | --big-only]\n");
            return 2;
        }
    }
    // The client's console lines (whole lists among them) would bury the table.
    Console::Capture quiet;

    Results results;
    bool ok = bigOnly || runPublisher(false, rounds, results);
    if (ok && !smallOnly)
        ok = runPublisher(true, rounds, results);

    std::printf("interaction to painted frame, %d rounds, %dx%d, platform %s\n", rounds, windowWidth, windowHeight,
                qPrintable(QGuiApplication::platformName()));
    std::printf("%-40s %9s %9s %9s %11s %7s\n", "interaction", "median", "max", "min", "settled", "failed");
    for (const QString &name : results.order()) {
        const Samples &s = results.at(name);
        const double min = s.frames.empty() ? 0 : *std::min_element(s.frames.begin(), s.frames.end());
        std::printf("%-40s %9.1f %9.1f %9.1f %11.1f %7d\n", qPrintable(name), median(s.frames), maximum(s.frames), min,
                    median(s.settled), s.failures);
    }

    QJsonObject report;
    std::printf("\n%-20s %9s %9s %9s  %s\n", "group (ms)", "median", "floor", "max", "goal");
    bool allMet = true;
    for (const QString &prefix : {QString(), QStringLiteral("big-")}) {
        const Samples floor = results.group(prefix + QStringLiteral("floor"));
        if (floor.frames.empty() && ((!prefix.isEmpty() && smallOnly) || (prefix.isEmpty() && bigOnly)))
            continue;
        for (const Goal &goal : goals) {
            const QString key = prefix + QLatin1String(goal.group);
            const Samples s = results.group(key);
            const double med = median(s.frames);
            const double max = maximum(s.frames);
            const double floorMs = median(floor.frames);
            bool met = s.failures == 0 && !s.frames.empty() && med <= goal.median;
            QString text = QStringLiteral("median <= %1").arg(goal.median);
            if (goal.floor) {
                met = met && med <= 2 * floorMs;
                text += QStringLiteral(" and <= 2x floor");
            }
            if (!prefix.isEmpty()) {
                met = met && max <= 100;
                text += QStringLiteral(", max <= 100");
            }
            allMet = allMet && met;
            std::printf("%-20s %9.1f %9s %9.1f  %s: %s\n", qPrintable(key), med,
                        goal.floor ? qPrintable(QString::number(floorMs, 'f', 1)) : "-", max, qPrintable(text),
                        met ? "met" : "MISSED");
            QJsonObject entry;
            entry[QStringLiteral("medianMs")] = med;
            if (goal.floor)
                entry[QStringLiteral("floorMs")] = floorMs;
            entry[QStringLiteral("maxMs")] = max;
            report[key] = entry;
        }
    }
    std::printf("goals: %s\n", allMet ? "all met" : "some MISSED");
    if (!jsonFile.isEmpty()) {
        QFile out(jsonFile);
        if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(report).toJson()) < 0) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(jsonFile));
            return 1;
        }
    }
    return ok ? 0 : 1;
}

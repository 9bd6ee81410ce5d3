// The breakdown page of the real client at the big publisher (quillet-demo-server --seed-big:
// its first application has 100 ad units over 1,096 days), logged in to the demo backend started
// in this process (loopback, a free port), on the offscreen platform unless QT_QPA_PLATFORM says
// otherwise.
//
// What is timed, as bench_interaction times it: from the input (a key on the period choice, a
// click on a grouping chip) to the end of the first frame of the window painted with the new
// table in place (the application's notify() sees the window's UpdateRequest, checks that the
// table shows the asked period and grouping, and takes the time once that frame is flushed).
// Goal: a median within one frame (16 ms) for each.
//
//   bench_breakdown [--rounds N] [--json FILE]
#include <nlohmann/json.hpp>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QComboBox>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "DemoServer.h"
#include "common/Console.h"
#include "navigation/Navigator.h"
#include "navigation/Pages.h"
#include "navigation/ScreenRegistry.h"
#include "net/ImageLoader.h"
#include "screens/breakdown/BreakdownModel.h"
#include "screens/breakdown/BreakdownScreen.h"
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
#include "viewkit/ThemeMode.h"

namespace {

// main compares each median against this value in milliseconds, and the result decides the exit
// code.
constexpr double frameGoalMs = 16;

// The end of the first frame of the watched window painted while ready() holds.
class BreakdownFrameClock : public QApplication
{
public:
    using QApplication::QApplication;

    // Only an UpdateRequest counts: it must go to the watched widget or its native window, while a
    // timing is armed and before a frame is recorded. Every other event passes straight through.
    bool notify(QObject *receiver, QEvent *event) override
    {
        if (event->type() != QEvent::UpdateRequest || !m_watched || !m_ready || m_frameEndNs
            || (receiver != m_watched && receiver != m_watched->windowHandle()))
            return QApplication::notify(receiver, event);
        // ready() is read before the paint, so the recorded frame is one that begins with the new
        // table in place. The end time is taken after the window has handled the request.
        const bool showing = m_ready();
        const bool handled = QApplication::notify(receiver, event);
        if (showing)
            m_frameEndNs = m_clock.nsecsElapsed();
        return handled;
    }

    // Milliseconds from act() to the frame, or nothing when none came in time.
    std::optional<double> time(QWidget *window, const std::function<void()> &act, std::function<bool()> ready)
    {
        // The clock starts once and then keeps running, so start and end times share one base.
        if (!m_clock.isValid())
            m_clock.start();
        m_watched = window;
        m_ready = std::move(ready);
        // The armed state is set before act(), so a frame painted during act() is also caught.
        m_frameEndNs.reset();
        QElapsedTimer guard;
        guard.start();
        const qint64 start = m_clock.nsecsElapsed();
        act();
        // The wait lasts up to 20 s, blocking in processEvents until events arrive. Once ready()
        // holds but no frame has come, update() requests a repaint so an UpdateRequest follows.
        while (!m_frameEndNs && guard.elapsed() < 20000) {
            QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            if (!m_frameEndNs && m_ready && m_ready() && m_watched)
                m_watched->update();
        }
        // Clearing m_ready disarms notify() even though m_watched stays set.
        m_ready = nullptr;
        if (!m_frameEndNs)
            return std::nullopt;
        // Nanoseconds become milliseconds; for example, 12,345,678 ns gives 12.35 ms.
        return double(*m_frameEndNs - start) / 1e6;
    }

private:
    QElapsedTimer m_clock;
    // QPointer reads as null if the window is deleted, so notify() cannot touch a dead widget.
    QPointer<QWidget> m_watched;
    std::function<bool()> m_ready;
    std::optional<qint64> m_frameEndNs;
};

BreakdownFrameClock *breakdownClock()
{
    // This cast holds only because main constructs the application as a BreakdownFrameClock.
    return static_cast<BreakdownFrameClock *>(QCoreApplication::instance());
}

// Runs the event loop for the full time, letting replies and repaints settle between steps.
void settleFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
}

// The condition is checked before each wait, so an already-true condition returns at once. The
// result is false once more than ms milliseconds pass.
bool waitUntil(const std::function<bool()> &condition, int ms)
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

// Stores true when the task ends normally and false when it throws. The value stays empty while
// the task runs, and the shared_ptr lets the coroutine and the caller both hold the flag.
QCoro::Task<void> noteEnd(QCoro::Task<void> task, std::shared_ptr<std::optional<bool>> ok)
{
    try {
        co_await std::move(task);
        *ok = true;
    } catch (const std::exception &) {
        *ok = false;
    }
}

bool runToEnd(QCoro::Task<void> task)
{
    auto ok = std::make_shared<std::optional<bool>>();
    auto running = noteEnd(std::move(task), ok);
    // A task still running after 20 s leaves the flag empty, and value_or turns that into false.
    waitUntil([&ok] { return ok->has_value(); }, 20000);
    return ok->value_or(false);
}

// The vector is taken by value so sorting leaves the caller's copy alone. For example, {3,1,2,4}
// sorts to 1,2,3,4, mid is 2, and the median is (2+3)/2 = 2.5. An empty vector gives 0.
double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// The client as the program builds it, on its own data folder, logged in with stored credentials.
struct BreakdownClient
{
    BreakdownClient(const QString &baseUrl, const QString &user, const QString &password)
    {
        // Settings, the image cache and credentials point at the temporary folder before any store
        // opens.
        Settings s = Settings::defaults();
        s.baseUrl = baseUrl;
        s.dataDir = data.path();
        s.webSiteAddress = baseUrl + QStringLiteral("/");
        s.webAppOrigin = baseUrl;
        Settings::setCurrent(s);
        ImageLoader::instance().setCacheDirectory(data.path() + QStringLiteral("/cache/images"));
        CredentialStore::setCurrent(std::make_shared<MemoryCredentialStore>());
        // Resetting before initialising means no state from an earlier client carries over.
        BoxStore::reset();
        BoxStore::initialise(data.path());
        AppPreferences::reset();
        SessionStore::reset();
        // && skips the session store when preferences fail to open. A false value stops main
        // before it waits for the home shell.
        opened = runToEnd(AppPreferences::instance().initStore()) && runToEnd(SessionStore::instance().initStore());
        ThemeMode::bind(&AppPreferences::instance().isModeDark);
        // The credentials are placed in the session before the window exists, so its start-up
        // finds them.
        SessionStore::instance().userName = user;
        SessionStore::instance().password = password;
        registerAllScreens();
        window = std::make_unique<MainWindow>();
        window->resize(1280, 800);
        // The window is shown through the callback given to prepare().
        window->prepare([w = window.get()] { w->showAndActivate(); });
    }
    ~BreakdownClient()
    {
        // The window goes first, and 200 ms of events let deferred deletions and pending replies
        // run before the stores close.
        window.reset();
        settleFor(200);
        ThemeMode::bind(nullptr);
        // runToEnd waits for every box to close before the stores are reset.
        runToEnd(BoxStore::closeAll());
        BoxStore::reset();
        AppPreferences::reset();
        SessionStore::reset();
        CredentialStore::setCurrent(nullptr);
    }

    Navigator *navigator() const { return window->root()->navigator(); }

    QTemporaryDir data;
    bool opened = false;
    std::unique_ptr<MainWindow> window;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Pointing XDG_CACHE_HOME at a temporary folder keeps cache writes out of the user's cache.
    QTemporaryDir cacheHome;
    if (cacheHome.isValid())
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheHome.path()));
    // The application must be a BreakdownFrameClock for breakdownClock() to work.
    BreakdownFrameClock app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillet-bench"));

    int rounds = 5;
    QString jsonFile;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        // --rounds is clamped to at least 1, so "0" or a non-number gives 1. Any other argument,
        // or a flag without a value, prints the usage and exits with 2.
        if (args[i] == QLatin1String("--rounds") && i + 1 < args.size())
            rounds = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--json") && i + 1 < args.size())
            jsonFile = args[++i];
        else {
            std::fprintf(stderr, "usage: bench_breakdown [--rounds N] [--json FILE]\n");
            return 2;
        }
    }
    Console::Capture quiet;

    std::fprintf(stderr, "starting the big backend...\n");
    QTemporaryDir serverData;
    DemoServer server;
    DemoServerOptions options;
    options.dataDir = serverData.path().toStdString();
    options.approvalDelaySeconds = 0;
    options.seed = true;
    options.seedBig = true;
    options.cheapPasswordHashing = true;
    options.workerThreads = 4;
    // The server's log lines are discarded.
    options.log = [](const std::string &) {};
    server.start(options);

    std::vector<double> periodFrames;
    std::vector<double> groupingFrames;
    int failures = 0;
    size_t rows = 0;
    {
        // The client lives in this scope, so its stores close before server.stop().
        const DemoCredentials publisher = server.publisher();
        BreakdownClient client(QString::fromStdString(server.baseUrl()), QString::fromStdString(publisher.user),
                               QString::fromStdString(publisher.password));
        // Login and the first data load of the big publisher get up to 120 s. The 1.5 s settle
        // runs even when they fail.
        const bool home = client.opened && waitUntil([&client] {
            return client.navigator()->currentSettings().name == QStringLiteral("/Home_app")
                && client.window->findChild<HomeShell *>();
        }, 120'000);
        settleFor(1500);
        if (!home) {
            std::fprintf(stderr, "the big publisher did not reach the home shell\n");
            server.stop();
            return 1;
        }
        // The row count is used only in the printed header.
        rows = SessionStore::instance().admobData.get().size();
        Pages::openBreakdown(client.window->findChild<HomeShell *>());
        BreakdownScreen *screen = nullptr;
        waitUntil([&] {
            screen = client.window->findChild<BreakdownScreen *>();
            return screen && screen->isVisible();
        }, 20000);
        settleFor(500);
        // If the page never appeared within 20 s, screen is still null and the run fails.
        if (!screen) {
            std::fprintf(stderr, "the breakdown page did not open\n");
            server.stop();
            return 1;
        }
        // All three parts must match, so a table still built for the old period or range does not
        // count.
        const auto shows = [screen](PeriodChoice period, BreakdownGrouping grouping) {
            const BreakdownTable &table = screen->model()->table();
            return screen->period() == period && table.grouping == grouping && table.range == screen->range();
        };
        // Each round walks the period choice down its fixed periods and back up, then through
        // the three groupings.
        const QList<PeriodChoice> down{PeriodChoice::Yesterday, PeriodChoice::Last7Days, PeriodChoice::Last28Days,
                                       PeriodChoice::ThisMonth, PeriodChoice::LastMonth};
        // Each round first resets to Today, untimed, and focuses the period choice so the key
        // clicks reach it.
        for (int round = 0; round < rounds; ++round) {
            screen->setPeriod(PeriodChoice::Today);
            settleFor(100);
            screen->periodChoice()->setFocus();
            // down has 5 entries, giving 10 timed changes. i = 0..4 step down to
            // Yesterday..LastMonth. i = 5..8 step back up to down[8-i]: ThisMonth, Last28Days,
            // Last7Days, then Yesterday. i = 9 returns to Today.
            for (qsizetype i = 0; i < down.size() * 2; ++i) {
                const bool forward = i < down.size();
                const PeriodChoice target = forward ? down[i] : (i == down.size() * 2 - 1 ? PeriodChoice::Today
                                                                                          : down[down.size() * 2 - 2 - i]);
                const auto ms = breakdownClock()->time(
                    client.window.get(),
                    [screen, forward] { QTest::keyClick(screen->periodChoice(), forward ? Qt::Key_Down : Qt::Key_Up); },
                    [&] { return shows(target, screen->grouping()); });
                // A change that paints no matching frame within 20 s counts as a failure, not a
                // time.
                if (ms)
                    periodFrames.push_back(*ms);
                else
                    ++failures;
                settleFor(50);
            }
            // Each click picks a different grouping from the one before, and the sequence ends on
            // chip 0.
            for (int index : {1, 2, 0}) {
                QWidget *chip = screen->groupingSwitch()->chip(index);
                const BreakdownGrouping target = index == 1 ? BreakdownGrouping::Day
                    : index == 2                            ? BreakdownGrouping::Application
                                                            : BreakdownGrouping::AdUnit;
                const auto ms = breakdownClock()->time(
                    client.window.get(),
                    [chip] { QTest::mouseClick(chip, Qt::LeftButton, {}, chip->rect().center()); },
                    [&] { return shows(screen->period(), target); });
                if (ms)
                    groupingFrames.push_back(*ms);
                else
                    ++failures;
                settleFor(50);
            }
        }
    }
    // The server stops only after the client has been destroyed.
    server.stop();

    const double periodMedian = medianOf(periodFrames);
    const double groupingMedian = medianOf(groupingFrames);
    // An empty list reports a maximum of 0.
    const auto maxOf = [](const std::vector<double> &v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); };
    std::printf("breakdown at the big publisher (%zu report rows), input to painted frame, %d rounds, platform %s\n",
                rows, rounds, qPrintable(QGuiApplication::platformName()));
    std::printf("%-20s %8s %8s %8s %s\n", "change (ms)", "median", "max", "count", "goal");
    std::printf("%-20s %8.1f %8.1f %8zu median <= %.0f %s\n", "period", periodMedian, maxOf(periodFrames),
                periodFrames.size(), frameGoalMs, periodMedian <= frameGoalMs ? "met" : "MISSED");
    std::printf("%-20s %8.1f %8.1f %8zu median <= %.0f %s\n", "grouping", groupingMedian, maxOf(groupingFrames),
                groupingFrames.size(), frameGoalMs, groupingMedian <= frameGoalMs ? "met" : "MISSED");
    if (failures)
        std::printf("%d changes painted no frame with their table\n", failures);
    if (!jsonFile.isEmpty()) {
        QJsonObject report{
            {QStringLiteral("breakdown-period"),
             QJsonObject{{QStringLiteral("medianMs"), periodMedian}, {QStringLiteral("maxMs"), maxOf(periodFrames)}}},
            {QStringLiteral("breakdown-grouping"),
             QJsonObject{{QStringLiteral("medianMs"), groupingMedian}, {QStringLiteral("maxMs"), maxOf(groupingFrames)}}}};
        QFile out(jsonFile);
        // The report is written only if the file opens.
        if (out.open(QIODevice::WriteOnly))
            out.write(QJsonDocument(report).toJson());
    }
    // The exit code is 0 only with no failures and both medians within the goal. Every change
    // either adds a time or a failure, so an empty list cannot pass silently.
    return failures == 0 && periodMedian <= frameGoalMs && groupingMedian <= frameGoalMs ? 0 : 1;
}

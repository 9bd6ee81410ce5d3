// quillet: the desktop client.
#include <QApplication>
#include <QCommandLineOption>
#include <QDir>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>
#include <memory>
#include <optional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QProcessEnvironment>
#include <exception>

#include "common/Console.h"
#include "common/StartupTrace.h"
#include "settings/OptionParser.h"
#include "settings/Settings.h"
#include "shell/DemoSession.h"
#include "shell/MainWindow.h"
#include "shell/RootView.h"
#include "navigation/Navigator.h"
#include "shell/SplashScreen.h"
#include "navigation/ScreenRegistry.h"
#include "shell/ViewGallery.h"
#include "shell/WindowPlacement.h"
#include "shell/AlertWatch.h"
#include "shell/TrayNotifier.h"
#include "store/AppPreferences.h"
#include "store/BoxStore.h"
#include "store/SessionStore.h"
#include "viewkit/PageFrame.h"
#include "viewkit/Fonts.h"
#include "viewkit/KitView.h"
#include "viewkit/PictureView.h"
#include "viewkit/ScrollBarStyle.h"
#include "viewkit/ThemeMode.h"

namespace {

// Renders the whole gallery (not only what the window shows) at one width and saves it.
int grabGallery(MainWindow &window, const QString &file, int width)
{
    window.resize(width, 900);
    window.show();
    QCoreApplication::processEvents();
    auto *gallery = window.findChild<ViewGallery *>();
    if (!gallery)
        return 1;
    int height = qBound(350, gallery->frame()->fullHeightForWidth(width), 30000);
    window.resize(width, height);
    KitView::restyleTree(&window);
    // Grow until nothing is left to scroll, and let network pictures fail or arrive.
    for (int round = 0; round < 4; ++round) {
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 150)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        const int hidden = gallery->frame()->scrollArea()->verticalScrollBar()->maximum();
        if (hidden <= 0)
            break;
        height = qMin(30000, height + hidden);
        window.resize(width, height);
    }
    // Let the progress bars and other short animations reach their end before the picture.
    QElapsedTimer animations;
    animations.start();
    while (animations.elapsed() < 800)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const QPixmap picture = window.grab();
    if (!picture.save(file)) {
        Console::line(QStringLiteral("Could not write ") + file);
        return 1;
    }
    Console::line(QStringLiteral("Wrote ") + QFileInfo(file).absoluteFilePath());
    return 0;
}

// The preferences, then the session; "" when both opened, else what went wrong.
QCoro::Task<void> openStores(QString *error, bool *done)
{
    try {
        BoxStore::initialise();
        co_await AppPreferences::instance().initStore();
        StartupTrace::mark("preferences open");
        // The secrets go on loading: the splash waits for them only when it has a user to log in.
        co_await SessionStore::instance().initStore(false);
        // Harmless to repeat; keeps the box directory of this run.
        BoxStore::initialise();
    } catch (const std::exception &e) {
        *error = QString::fromUtf8(e.what());
        if (error->isEmpty())
            *error = QStringLiteral("unknown failure");
    }
    *done = true;
}

bool waitForStores(QString *error)
{
    bool done = false;
    auto task = openStores(error, &done);
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    return error->isEmpty();
}

#ifdef Q_OS_UNIX
int quitPipe[2] = {-1, -1};

void onQuitSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(quitPipe[1], &byte, 1);
}

// A termination request (log-out, Ctrl+C, kill) ends the run as closing the window does, so that
// started writes reach the disk and temporary folders go: the handler only wakes the event loop.
void quitOnSignals(QCoreApplication &app)
{
    if (::pipe2(quitPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *notifier = new QSocketNotifier(quitPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        char byte;
        while (::read(quitPipe[0], &byte, 1) > 0) {
        }
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}
#endif

} // namespace

int main(int argc, char **argv)
{
    StartupTrace::mark("main");
    // --help and --version print and leave: they need no display.
    bool textOnly = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        textOnly = textOnly || arg == "--help" || arg == "-h" || arg == "--help-all" || arg == "--version" || arg == "-v";
    }
    if (!textOnly)
        Fonts::readSystemFontsAside(); // beside the application's own start
    std::unique_ptr<QCoreApplication> application;
    if (textOnly)
        application = std::make_unique<QCoreApplication>(argc, argv);
    else
        application = std::make_unique<QApplication>(argc, argv);
    if (!textOnly) {
        // The splash paints its background in the first frame, and decoding it is the longest
        // single step of a start: a worker thread begins as soon as Qt may run on one (the
        // application object decides which thread is the main one).
        Q_INIT_RESOURCE(assets);
        SplashScreen::preloadBackgrounds();
    }
    QCoreApplication &app = *application;
    // Decoders still running on worker threads must be done before the application goes.
    const std::shared_ptr<void> preloadsDone(nullptr, [](void *) {
        SplashScreen::finishPreloads();
        PictureView::finishPreloads();
        Fonts::finishReading();
    });
    QCoreApplication::setApplicationName(QStringLiteral("Quillet"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUILLET_VERSION));
    if (!textOnly)
        ScrollBarStyle::install();

    OptionParser options(QStringLiteral("Quillet desktop client"));
    const QCommandLineOption gallery(QStringLiteral("gallery"), QStringLiteral("Show every view of the kit."));
    const QCommandLineOption grab(QStringLiteral("grab"), QStringLiteral("With --gallery: save the page to FILE and exit."),
                                  QStringLiteral("FILE"));
    const QCommandLineOption width(QStringLiteral("width"), QStringLiteral("Window width for --grab."),
                                   QStringLiteral("PIXELS"), QStringLiteral("1280"));
    const QCommandLineOption light(QStringLiteral("light"), QStringLiteral("With --gallery: start in the light theme."));
    options.parser().addOption(gallery);
    options.parser().addOption(grab);
    options.parser().addOption(width);
    options.parser().addOption(light);
    const QCommandLineOption demo(QStringLiteral("demo"),
                                  QStringLiteral("Run against a seeded demo backend in this process, with throw-away "
                                                 "data and credentials."));
    options.parser().addOption(demo);
    switch (options.parse(app.arguments())) {
    case OptionParser::Outcome::ExitOk:
        return 0;
    case OptionParser::Outcome::ExitError:
        return 2;
    case OptionParser::Outcome::Run:
        if (textOnly)
            return 0;
        break;
    }
    StartupTrace::mark("application");
    Settings settings = options.settings();
    DemoSession demoSession;
    if (options.parser().isSet(demo)) {
        QString error;
        if (!demoSession.start(settings, &error)) {
            Console::line(error);
            return 1;
        }
        // The login screen shows the seeded accounts as a small hint.
        app.setProperty("quilletDemoHint", demoSession.hint());
    }
    Settings::setCurrent(settings);

    std::optional<PageRoute> home;
    if (options.parser().isSet(gallery)) {
        // The gallery opens no store: it is for looking at views.
        ThemeMode::isModeDark().set(!options.parser().isSet(light));
        home = PageRoute{{ViewGallery::routeName(), {}}, [] { return new ViewGallery; }};
    } else {
        // The credential store's first answer is the slowest step of a start (it loads its
        // library and opens a session): with a stored user the reads begin as the store opens
        // and go on while the fonts load; without one they wait until the first frame is out.
        SessionStore::instance().deferSecretsWithoutUser();
        QString error;
        if (!waitForStores(&error)) {
            Console::line(QStringLiteral("Could not open the stored data in ") + BoxStore::directory()
                          + QStringLiteral(": ") + error);
            return 1;
        }
        ThemeMode::bind(&AppPreferences::instance().isModeDark);
        StartupTrace::mark("stores open");
    }
    Fonts::ensureLoaded(); // also registers the assets
    StartupTrace::mark("fonts");
    registerAllScreens();

    MainWindow window(home);
    StartupTrace::mark("window built");
    if (options.parser().isSet(gallery) && options.parser().isSet(grab))
        return grabGallery(window, options.parser().value(grab), options.parser().value(width).toInt());

    // For automated start-up checks: report each page opened, and leave once the named one is.
    const QString quitOnRoute = QProcessEnvironment::systemEnvironment().value(QStringLiteral("QUILLET_QUIT_ON_ROUTE"));
    if (!quitOnRoute.isEmpty()) {
        QObject::connect(window.root()->navigator(), &Navigator::pageChanged, &app, [quitOnRoute](const QString &route) {
            Console::line(QStringLiteral("Opened ") + route);
            if (route == quitOnRoute)
                QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        });
    }

    if (StartupTrace::enabled()) {
        QObject::connect(window.root()->navigator(), &Navigator::pageChanged, &app, [](const QString &route) {
            StartupTrace::mark(qPrintable(QStringLiteral("page ") + route));
        });
    }
    // Statistics that arrive are checked against the alert rules from the first load on.
    AlertWatch alertWatch(std::make_shared<TrayNotifier>());
    window.prepare([&window] {
        // Where the user left it last time (after prepare has cleared any state left over).
        WindowPlacement::keep(&window);
        window.showAndActivate();
        StartupTrace::mark("window shown");
    });
#ifdef Q_OS_UNIX
    quitOnSignals(app);
#endif
    const int code = app.exec();
    // Every write that was started reaches the disk before the program ends.
    BoxStore::drainAll();
    return code;
}

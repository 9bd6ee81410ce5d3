/*
 * Sets up an isolated start of the real shell for tests and tears it down again. The constructor
 * replaces the global settings, credential store, box stores, preferences, session and screen
 * registry. The destructor undoes those changes in roughly reverse order and restores the settings
 * that were current before. A test builds the fixture, fills the session or scripts the backend,
 * then calls open, which creates the window and starts the splash. navigator, routes and
 * grabIfAsked all need that window. The free helpers run coroutine store operations to completion
 * and keep the event loop turning for a fixed time.
 */
#pragma once
// The real window and root with the home routes (splash, home shell) plugged in, the stores on a
// temporary directory with the in-memory credential store, the settings pointed at a scripted
// backend, and every console line captured.
#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDeadlineTimer>
#include <QDir>
#include <QPixmap>
#include <QProcessEnvironment>
#include <memory>
#include <nlohmann/json.hpp>

#include "FakeBackend.h"
#include "TaskRunner.h"
#include "TempDataDir.h"
#include "common/Console.h"
#include "settings/Settings.h"
#include "shell/MainWindow.h"
#include "shell/RootView.h"
#include "navigation/Navigator.h"
#include "navigation/Router.h"
#include "navigation/ScreenRegistry.h"
#include "store/AppPreferences.h"
#include "store/BoxStore.h"
#include "store/CredentialStore.h"
#include "store/MemoryCredentialStore.h"
#include "store/SessionStore.h"
#include "viewkit/KitView.h"
#include "viewkit/ThemeMode.h"

// Turns a void task into one that yields true once the awaited task has finished without throwing,
// so its end shows up in runTask's outcome.
inline QCoro::Task<bool> asBool(QCoro::Task<void> task)
{
    co_await std::move(task);
    co_return true;
}

// Runs a store operation to its end; fails the test when it throws.
inline void finishTask(QCoro::Task<void> task)
{
    // On failure QVERIFY2 records the failure and returns from finishTask only, so the caller
    // carries on with its next step.
    const auto outcome = runTask(asBool(std::move(task)));
    QVERIFY2(outcome.done && outcome.error.isEmpty(), qPrintable(outcome.error));
}

inline void settleFor(int ms)
{
    // Always spins for the full time rather than until some condition holds. For example,
    // settleFor(300) runs events in slices of at most 10 ms for 300 ms, so timers, queued signals
    // and network replies get to run.
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

class StartFixture
{
public:
    static constexpr const char *userName = "planted_user";
    static constexpr const char *password = "Planted#Pass99";
    static constexpr const char *token = "planted-token-7f3a9c";

    // Members are built in declaration order: dir, console, backendHolder, backend, window. So the
    // backend reference binds to an already constructed FakeBackend, and dir.path() is valid in
    // the body.
    StartFixture() : console(true), backendHolder(std::make_unique<FakeBackend>()), backend(*backendHolder)
    {
        Settings s = Settings::defaults();
        s.baseUrl = backend.baseUrl();
        s.dataDir = dir.path();
        // Kept so the destructor can put the earlier settings back.
        previousSettings = Settings::current();
        Settings::setCurrent(s);
        CredentialStore::setCurrent(std::make_shared<MemoryCredentialStore>());
        // Each store is reset before it is opened, so state left by an earlier test does not carry
        // over. The box store is initialised on the temporary directory before preferences and
        // session open theirs.
        BoxStore::reset();
        BoxStore::initialise(dir.path());
        AppPreferences::reset();
        SessionStore::reset();
        finishTask(AppPreferences::instance().initStore());
        finishTask(SessionStore::instance().initStore());
        // Unbound in the destructor before the stores close.
        ThemeMode::bind(&AppPreferences::instance().isModeDark);
        Router::clearScreens();
        // Only the home routes are registered here; tests that need the login or profile pages
        // register them themselves.
        registerHomeScreens();
    }

    ~StartFixture()
    {
        // The window is destroyed before the backend and the stores it was started against.
        window.reset();
        // Requests still waiting for an answer fail now, while this test's stores are open.
        backendHolder.reset();
        // Gives the handlers of the failed requests time to run before the stores below are
        // closed.
        settleFor(300);
        ThemeMode::bind(nullptr);
        // Runs inside the destructor body, so it happens before the member dir is destroyed along
        // with its temporary directory.
        finishTask(BoxStore::closeAll());
        BoxStore::reset();
        AppPreferences::reset();
        SessionStore::reset();
        CredentialStore::setCurrent(nullptr);
        Settings::setCurrent(previousSettings);
        Router::clearScreens();
    }

    SessionStore &session() { return SessionStore::instance(); }

    void plantCredentials()
    {
        session().userName = QString::fromLatin1(userName);
        session().password = QString::fromLatin1(password);
    }

    // A backend that lets the planted user in: a user record, no applications, version.
    void acceptLogin(const Json &user, const QString &version = QStringLiteral("0.0.1"))
    {
        // The login answer carries the token constant, and the other three paths answer with the
        // given user, an empty application list and the given version.
        backend.on(QStringLiteral("/login"), FakeBackend::envelope(200, Json{{"token", token}}));
        backend.on(QStringLiteral("/get_user"), FakeBackend::envelope(200, user));
        backend.on(QStringLiteral("/get_user_apps"),
                   FakeBackend::envelope(200, Json{{"data", Json::array()}, {"total", 0}}));
        backend.on(QStringLiteral("/get_version"), FakeBackend::envelope(200, Json{{"version", version.toStdString()}}));
    }

    // Builds the window on its home page (the splash) at the given width.
    MainWindow &open(int width = 900, int height = 700)
    {
        // Replacing an earlier window destroys it.
        window = std::make_unique<MainWindow>();
        window->resize(width, height);
        window->show();
        return *window;
    }

    // Needs open to have been called, since window is null before then.
    Navigator *navigator() const { return window->root()->navigator(); }
    QStringList routes() const { return navigator()->routeNames(); }

    // Keeps the backend's recorded order and any repeated paths.
    QStringList paths() const
    {
        QStringList out;
        for (const auto &r : backend.requests())
            out << r.path;
        return out;
    }

    // Saves the window to $QUILLET_GRAB_DIR/name-<width>-<theme>.png when that is set.
    void grabIfAsked(const QString &name, const QList<int> &widths = {600, 900, 1280})
    {
        const QString target = QProcessEnvironment::systemEnvironment().value(QStringLiteral("QUILLET_GRAB_DIR"));
        if (target.isEmpty() || !window)
            return;
        QDir().mkpath(target);
        // Dark is grabbed first, then light. The default widths give six files, for example
        // name-600-dark.png up to name-1280-light.png, each after a 700 ms settle. Afterwards the
        // theme is left light and the window at the last width by 800.
        for (bool dark : {true, false}) {
            AppPreferences::instance().isModeDark = dark;
            for (int width : widths) {
                window->resize(width, 800);
                KitView::restyleTree(window.get());
                settleFor(700);
                window->grab().save(QDir(target).filePath(QStringLiteral("%1-%2-%3.png")
                                                              .arg(name)
                                                              .arg(width)
                                                              .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"))));
            }
        }
    }

    TempDataDir dir;
    Console::Capture console;
    std::unique_ptr<FakeBackend> backendHolder;
    // Lets tests write f.backend; it refers to the object owned by backendHolder.
    FakeBackend &backend;
    std::unique_ptr<MainWindow> window;
    Settings previousSettings;
};

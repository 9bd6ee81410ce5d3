#pragma once
// The account screens on a real window: stores on a temporary directory with the in-memory
// credential store, settings pointed at a scripted backend, a manual clock and timer source,
// every banner recorded (and dismissed at once) and every console line captured.
#include <QtCore/qfloat16.h>
#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDeadlineTimer>
#include <QDir>
#include <QTest>
#include <memory>
#include <nlohmann/json.hpp>

#include "FakeBackend.h"
#include "StoreSandbox.h"
#include "TaskRunner.h"
#include "TempDataDir.h"
#include "common/Clock.h"
#include "common/Console.h"
#include "common/ManualTimerSource.h"
#include "settings/Settings.h"
#include "shell/MainWindow.h"
#include "shell/RootView.h"
#include "navigation/Navigator.h"
#include "navigation/Router.h"
#include "navigation/PageRoute.h"
#include "navigation/ScreenRegistry.h"
#include "store/AppPreferences.h"
#include "store/BoxStore.h"
#include "store/CredentialStore.h"
#include "store/MemoryCredentialStore.h"
#include "store/SessionStore.h"
#include "viewkit/Banner.h"
#include "viewkit/BannerHost.h"
#include "viewkit/ThemeMode.h"

class AccountScreenFixture
{
public:
    // Processes events for a moment (requests started without being awaited, queued navigation).
    static void settle(int ms = 100)
    {
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Runs a task without a result to its end.
    static void finish(QCoro::Task<void> task) { runTask(asInt(std::move(task))); }

    AccountScreenFixture() : timers(&clock), m_clockScope(clock), m_timerScope(timers)
    {
        m_stores.open(StoreSandbox::settings(dir.path(), backend.baseUrl()));
        registerAllScreens();

        window = std::make_unique<MainWindow>(
            PageRoute{{QStringLiteral("/start"), {}}, [] { return new QWidget; }});
        window->resize(1280, 900);
        window->show();
        QObject::connect(window->bannerHost(), &BannerHost::bannerShown, window->bannerHost(), [this](const QString &) {
            if (Banner *b = window->bannerHost()->current())
                banners.append(b->title() + QStringLiteral(" / ") + b->text());
            QMetaObject::invokeMethod(window->bannerHost(), [h = window->bannerHost()] { h->dismissCurrent(); },
                                      Qt::QueuedConnection);
        });
    }

    ~AccountScreenFixture()
    {
        window.reset();
        settle(20);
        m_stores.close();
    }

    Navigator *navigator() const { return window->root()->navigator(); }

    // Opens a named route on top of the start page and returns its screen.
    template <typename Screen>
    Screen *open(const QString &route, const QVariant &arguments = {})
    {
        navigator()->pushNow(Router::generateRoute({route, arguments}));
        return qobject_cast<Screen *>(navigator()->currentPage());
    }
    template <typename Screen>
    Screen *push(QWidget *page, const QString &route = QStringLiteral("/page"))
    {
        navigator()->pushNow(PageRoute{{route, {}}, [page] { return page; }});
        return qobject_cast<Screen *>(navigator()->currentPage());
    }

    QStringList routes()
    {
        settle(30);
        return navigator()->routeNames();
    }
    QStringList paths() const
    {
        QStringList out;
        for (const auto &request : backend.requests())
            out << request.path;
        return out;
    }
    // With QUILLET_GRAB_DIR set: the window at the three widths in both themes, as PNG files.
    void grab(const QString &name)
    {
        const QString dirName = qEnvironmentVariable("QUILLET_GRAB_DIR");
        if (dirName.isEmpty())
            return;
        QDir().mkpath(dirName);
        const bool wasDark = ThemeMode::isModeDark().get();
        for (bool dark : {true, false}) {
            ThemeMode::isModeDark().set(dark);
            settle(300); // the theme's cross-fade
            for (int width : {600, 900, 1280}) {
                window->resize(width, 900);
                settle(60);
                window->grab().save(QStringLiteral("%1/%2-%3-%4.png")
                                        .arg(dirName, name, QString::number(width),
                                             dark ? QStringLiteral("dark") : QStringLiteral("light")));
            }
        }
        ThemeMode::isModeDark().set(wasDark);
        window->resize(1280, 900);
        settle(30);
    }

    // Advances the countdown's time by whole seconds.
    void seconds(int count) { timers.advanceMs(qint64(count) * 1000); }

    TempDataDir dir;
    FakeBackend backend;
    ManualClock clock;
    ManualTimerSource timers;
    Console::Capture console{true};
    std::unique_ptr<MainWindow> window;
    QStringList banners;

private:
    static QCoro::Task<int> asInt(QCoro::Task<void> task)
    {
        co_await std::move(task);
        co_return 0;
    }

    ScopedClock m_clockScope;
    ScopedTimerSource m_timerScope;
    StoreSandbox m_stores;
};

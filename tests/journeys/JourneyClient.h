#pragma once
// One client as the program builds it: the stores on a data directory with the system credential
// store, every screen registered, the window on its splash; banners are recorded and dismissed.
// Closing it closes the boxes, so a second client on the same directory is a restart.
#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <memory>

#include "TaskRunner.h"
#include "settings/Settings.h"
#include "shell/MainWindow.h"
#include "shell/MyApp.h"
#include "shell/Navigator.h"
#include "shell/Router.h"
#include "shell/ScreenCatalog.h"
#include "shell/ScreenRegistry.h"
#include "store/AppPreferences.h"
#include "store/BoxStore.h"
#include "store/CredentialStore.h"
#include "store/PersonalInformation.h"
#include "viewkit/Banner.h"
#include "viewkit/BannerHost.h"
#include "viewkit/ThemeMode.h"

inline void settleFor(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

inline QCoro::Task<bool> journeyAsBool(QCoro::Task<void> task)
{
    co_await std::move(task);
    co_return true;
}

inline bool finishStoreTask(QCoro::Task<void> task)
{
    const auto outcome = runTask(journeyAsBool(std::move(task)));
    return outcome.done && outcome.error.isEmpty();
}

class JourneyClient
{
public:
    JourneyClient(const QString &dataDir, const QString &baseUrl)
    {
        Settings s = Settings::defaults();
        s.baseUrl = baseUrl;
        s.dataDir = dataDir;
        Settings::setCurrent(s);
        // The system credential store for this data directory, as a fresh program start gets it.
        CredentialStore::setCurrent(nullptr);
        BoxStore::reset();
        BoxStore::initialise(dataDir);
        AppPreferences::reset();
        PersonalInformation::reset();
        opened = finishStoreTask(AppPreferences::instance().initStore())
            && finishStoreTask(PersonalInformation::instance().initStore());
        ThemeMode::bind(&AppPreferences::instance().isModeDark);
        Router::clearScreens();
        ScreenCatalog::clear();
        registerAllScreens();
        window = std::make_unique<MainWindow>();
        window->resize(1280, 900);
        QObject::connect(window->bannerHost(), &BannerHost::bannerShown, window->bannerHost(), [this](const QString &) {
            if (Banner *b = window->bannerHost()->current())
                banners.append(b->title() + QStringLiteral(" / ") + b->text());
            QMetaObject::invokeMethod(window->bannerHost(), [h = window->bannerHost()] { h->dismissCurrent(); },
                                      Qt::QueuedConnection);
        });
        window->prepare([w = window.get()] { w->showAndActivate(); });
    }

    ~JourneyClient()
    {
        window.reset();
        settleFor(200);
        ThemeMode::bind(nullptr);
        finishStoreTask(BoxStore::closeAll());
        BoxStore::reset();
        AppPreferences::reset();
        PersonalInformation::reset();
        CredentialStore::setCurrent(nullptr);
        Router::clearScreens();
        ScreenCatalog::clear();
    }

    PersonalInformation &session() { return PersonalInformation::instance(); }
    Navigator *navigator() const { return window->root()->navigator(); }
    QStringList routes() const { return navigator()->routeNames(); }
    QWidget *page() const { return navigator()->currentPage(); }

    // The first widget on screen with this object name: in the window or a dialog over it.
    template <typename T = QWidget>
    static T *shown(const QString &name)
    {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (!top->isVisible())
                continue;
            for (T *child : top->findChildren<T *>(name))
                if (child->isVisible())
                    return child;
        }
        return nullptr;
    }

    bool opened = false;
    std::unique_ptr<MainWindow> window;
    QStringList banners;
};

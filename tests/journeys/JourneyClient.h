#pragma once
// One client as the program builds it: the stores on a data directory with the system credential
// store, every screen registered, the window on its splash; banners are recorded and dismissed.
// Closing it closes the boxes, so a second client on the same directory is a restart.
#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <memory>

#include "TaskRunner.h"
#include "net/ImageLoader.h"
#include "settings/Settings.h"
#include "shell/MainWindow.h"
#include "shell/RootView.h"
#include "navigation/Navigator.h"
#include "navigation/Router.h"
#include "navigation/ScreenRegistry.h"
#include "store/AppPreferences.h"
#include "store/BoxStore.h"
#include "store/CredentialStore.h"
#include "store/SessionStore.h"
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
    static constexpr const char *clientSecret = "demo-client-secret";

    JourneyClient(const QString &dataDir, const QString &baseUrl)
    {
        Settings s = Settings::defaults();
        s.baseUrl = baseUrl;
        s.dataDir = dataDir;
        // What the demo start configures: the add-panel request needs a complete OAuth client.
        s.webSiteAddress = baseUrl + QStringLiteral("/");
        s.webAppOrigin = baseUrl;
        s.publisherAccountId = QStringLiteral("pub-0000000000000000");
        s.oauth.clientId = QStringLiteral("demo-client.apps.example");
        s.oauth.projectId = QStringLiteral("quillet-demo");
        s.oauth.authUri = baseUrl + QStringLiteral("/oauth_callback");
        s.oauth.tokenUri = baseUrl + QStringLiteral("/oauth_token");
        s.oauth.authProviderX509CertUrl = baseUrl + QStringLiteral("/oauth_certs");
        s.oauth.clientSecret = QString::fromLatin1(clientSecret);
        Settings::setCurrent(s);
        // Pictures are cached beside the boxes, so that the scan of the data directory sees both.
        ImageLoader::instance().setCacheDirectory(dataDir + QStringLiteral("/cache/images"));
        // The system credential store for this data directory, as a fresh program start gets it.
        CredentialStore::setCurrent(nullptr);
        BoxStore::reset();
        BoxStore::initialise(dataDir);
        AppPreferences::reset();
        SessionStore::reset();
        opened = finishStoreTask(AppPreferences::instance().initStore())
            && finishStoreTask(SessionStore::instance().initStore());
        ThemeMode::bind(&AppPreferences::instance().isModeDark);
        // Registered once for the process: a restart finds the same screens.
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
        SessionStore::reset();
        CredentialStore::setCurrent(nullptr);
    }

    SessionStore &session() { return SessionStore::instance(); }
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

    bool sawBanner(const QString &text) const
    {
        for (const QString &banner : banners)
            if (banner.contains(text))
                return true;
        return false;
    }

    bool opened = false;
    std::unique_ptr<MainWindow> window;
    QStringList banners;
};

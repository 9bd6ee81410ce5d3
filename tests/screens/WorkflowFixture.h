/*
 * Builds a shown 1280×900 window that holds a Navigator started on a blank "/start" page, plus a
 * BannerHost. It also opens the stores in a temporary directory, aimed at a FakeBackend that
 * answers /login and /get_user_apps. Members are constructed in declaration order, so dir and
 * backend already exist when the constructor body reads their path and URL. Each banner's title is
 * appended to bannerTitles and the banner is then dismissed. application() builds one backend
 * application record for tests that feed screens.
 */
#pragma once
// A window with a banner host and a navigator; the stores on a temporary directory with the
// in-memory credential store; the settings pointed at a scripted backend that accepts the
// re-login. Banners are dismissed as they come so that none waits on a timer.
#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <memory>
#include <optional>
#include <QDeadlineTimer>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <nlohmann/json.hpp>

#include "FakeBackend.h"
#include "StoreSandbox.h"
#include "TaskRunner.h"
#include "TempDataDir.h"
#include "common/Console.h"
#include "settings/Settings.h"
#include "navigation/Navigator.h"
#include "navigation/PageRoute.h"
#include "store/AppPreferences.h"
#include "store/BoxStore.h"
#include "store/CredentialStore.h"
#include "store/MemoryCredentialStore.h"
#include "store/SessionStore.h"
#include "viewkit/Banner.h"
#include "viewkit/BannerHost.h"

class WorkflowFixture
{
public:
    WorkflowFixture() : m_console(true)
    {
        // Runs in the constructor body, after dir and backend are built, because it needs the
        // directory path and the backend URL.
        m_stores.open(StoreSandbox::settings(dir.path(), backend.baseUrl()));
        session().userName = QStringLiteral("demo_user");
        session().password = QStringLiteral("Demo#Pass99");
        backend.on(QStringLiteral("/login"), FakeBackend::envelope(200, Json{{"token", "t0k"}}));
        backend.on(QStringLiteral("/get_user_apps"),
                   FakeBackend::envelope(200, Json{{"data", Json::array()}, {"total", 0}}));

        window.resize(1280, 900);
        window.setAutoFillBackground(true);
        // Both are children of window, so window deletes them. The raw pointers stay valid for the
        // fixture's whole life.
        host = new BannerHost(&window);
        navigator = new Navigator(&window);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(navigator);
        navigator->pushNow(PageRoute{{QStringLiteral("/start"), {}}, [] { return new QWidget; }});
        // Records the title first, then queues the dismissal. This way dismissCurrent runs after
        // every bannerShown handler has returned, not in the middle of the emission. Two banners
        // in a row leave two titles in bannerTitles, in the order they were shown.
        QObject::connect(host, &BannerHost::bannerShown, host, [this](const QString &) {
            if (Banner *b = host->current())
                bannerTitles.append(b->title());
            QMetaObject::invokeMethod(host, [h = host] { h->dismissCurrent(); }, Qt::QueuedConnection);
        });
        window.show();
    }

    // The stores are closed here, before any member is destroyed. The window is hidden and settled
    // first, so pending work runs while the stores are still open.
    ~WorkflowFixture()
    {
        window.hide();
        settle(30);
        m_stores.close();
    }

    SessionStore &session() { return SessionStore::instance(); }

    // Pushes page at once and returns it.
    template <typename Page>
    Page *open(Page *page, const QString &route = QStringLiteral("/test"))
    {
        navigator->pushNow(PageRoute{{route, {}}, [page] { return page; }});
        settle(20);
        return page;
    }

    QStringList routes()
    {
        // Settles first so queued pushes and pops are applied before the names are read.
        settle(50);
        return navigator->routeNames();
    }

    TempDataDir dir;
    FakeBackend backend;
    QWidget window;
    BannerHost *host = nullptr;
    Navigator *navigator = nullptr;
    QStringList bannerTitles;

private:
    Console::Capture m_console;
    StoreSandbox m_stores;
};

// One stored application record as the backend sends it.
inline Json application(qint64 id, const std::string &status, const std::optional<std::string> &approval = {})
{
    Json app = {{"platform", "ANDROID"},
                {"status", status},
                {"id", id},
                {"user_id", 1},
                {"name", "App " + std::to_string(id)},
                {"description", "about " + std::to_string(id)},
                {"url", "https://127.0.0.1/app" + std::to_string(id)},
                {"created_at", 1},
                {"last_status_change", 1},
                {"thumbnail", ""},
                {"txt_content", "example.invalid, pub-1, DIRECT"},
                {"adunits", Json::array()},
                {"admob_data", Json::object()}};
    if (approval)
        app["admob_data"] = Json{{"appId", "ca-app-pub-1~" + std::to_string(id)}, {"appApprovalState", *approval}};
    return app;
}

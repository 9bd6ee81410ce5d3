#pragma once
// One window with a navigator and a banner host, the stores on a temporary directory with the
// in-memory credential store, the settings pointed at a scripted backend that accepts the
// re-login, and every console line captured. Banners are recorded as they are shown, and the
// addresses the console would open in the browser.
#include <QtCore/qfloat16.h>
#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <memory>
#include <QBuffer>
#include <QDeadlineTimer>
#include <QImage>
#include <QTextEdit>
#include <QTest>
#include <QWidget>
#include <nlohmann/json.hpp>

#include "FakeBackend.h"
#include "StoreSandbox.h"
#include "TaskRunner.h"
#include "TempDataDir.h"
#include "admin/BrowserOpener.h"
#include "common/Console.h"
#include "settings/Settings.h"
#include "navigation/Navigator.h"
#include "navigation/PageRoute.h"
#include "navigation/ScreenRegistry.h"
#include "store/AppPreferences.h"
#include "store/BoxStore.h"
#include "store/CredentialStore.h"
#include "store/MemoryCredentialStore.h"
#include "store/SessionStore.h"
#include "viewkit/ElidedValue.h"
#include "viewkit/Banner.h"
#include "viewkit/BannerHost.h"
#include "viewkit/MarkupLabel.h"
#include "viewkit/MarkupView.h"

// The text a marked-up view shows (markers removed).
inline QString shownText(const QWidget *view)
{
    if (const auto *markup = qobject_cast<const MarkupView *>(view))
        return markup->label()->text();
    return {};
}

// Every marked-up text below root, in layout order of creation.
inline QStringList textsIn(const QWidget *root)
{
    QStringList texts;
    for (const MarkupView *view : root->findChildren<MarkupView *>())
        texts << view->label()->text();
    for (const ElidedValue *value : root->findChildren<ElidedValue *>())
        texts << value->value();
    for (const QTextEdit *whole : root->findChildren<QTextEdit *>(QStringLiteral("textCopyValue")))
        texts << whole->toPlainText();
    return texts;
}

class AdminFixture
{
public:
    AdminFixture() : m_console(true)
    {
        m_stores.open(StoreSandbox::settings(dir.path(), backend.baseUrl()));
        registerAllScreens();

        session().userName = QStringLiteral("admin");
        session().password = QStringLiteral("Admin#Pass1");
        backend.on(QStringLiteral("/login"), FakeBackend::envelope(200, Json{{"token", "t0k"}}));

        window.resize(1280, 900);
        host = new BannerHost(&window);
        navigator = new Navigator(&window);
        navigator->resize(window.size());
        navigator->pushNow(PageRoute{{QStringLiteral("/start"), {}}, [] { return new QWidget; }});
        QObject::connect(host, &BannerHost::bannerShown, host, [this](const QString &title) {
            banners.append(title);
            told.append(title + QStringLiteral(" / ") + (host->current() ? host->current()->text() : QString()));
            QMetaObject::invokeMethod(host, [h = host] { h->dismissCurrent(); }, Qt::QueuedConnection);
        });
        // No test ever starts a browser: what would be opened is recorded.
        m_previousOpener = BrowserOpener::setOpener([this](const QUrl &address) {
            opened.append(address);
            return true;
        });
        window.show();
    }

    ~AdminFixture()
    {
        settle(50);
        BrowserOpener::setOpener(m_previousOpener);
        m_stores.close();
    }

    SessionStore &session() { return SessionStore::instance(); }

    // The settings a panel request needs (OAuth client, publisher account, web origin).
    void completePanelSettings()
    {
        Settings s = Settings::current();
        s.publisherAccountId = QStringLiteral("accounts/pub-0000000000000001");
        s.webAppOrigin = QStringLiteral("http://127.0.0.1:9");
        s.oauth.clientId = QStringLiteral("client");
        s.oauth.projectId = QStringLiteral("project");
        s.oauth.authUri = QStringLiteral("http://127.0.0.1:9/auth");
        s.oauth.tokenUri = QStringLiteral("http://127.0.0.1:9/token");
        s.oauth.authProviderX509CertUrl = QStringLiteral("http://127.0.0.1:9/certs");
        s.oauth.clientSecret = QStringLiteral("client-secret");
        Settings::setCurrent(s);
    }

    // Serves a small PNG at path on the backend and returns its address.
    QString servePicture(const QString &path)
    {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        image.save(&png, "PNG");
        backend.on(path, FakeBackend::Reply{.status = 200, .body = png.data(), .contentType = "image/png"});
        return backend.baseUrl() + path;
    }

    // Pushes page as the top page under routeLabel and returns it once shown.
    template <typename Page>
    Page *open(Page *page, const QString &routeLabel = QStringLiteral("/page"))
    {
        navigator->pushNow(PageRoute{{routeLabel, {}}, [page] { return page; }});
        settle(20);
        return page;
    }

    QStringList routes()
    {
        settle(50);
        return navigator->routeNames();
    }

    TempDataDir dir;
    FakeBackend backend;
    QWidget window;
    BannerHost *host = nullptr;
    Navigator *navigator = nullptr;
    QStringList banners;
    // Each banner as "title / text", in the order shown.
    QStringList told;
    QList<QUrl> opened;
    Console::Capture &console() { return m_console; }

private:
    Console::Capture m_console;
    StoreSandbox m_stores;
    BrowserOpener::Opener m_previousOpener;
};

// One application record as get_all_apps sends it.
inline Json adminApp(qint64 id, const std::string &name, const std::string &status)
{
    return Json{{"_id", "a" + std::to_string(id)},
                {"id", id},
                {"name", name},
                {"description", name + " description"},
                {"url", "https://store.localhost/" + name},
                {"status", status},
                {"created_at", 1},
                {"last_status_change", 1},
                {"adunits", Json::array()},
                {"txt_content", "txt of " + name},
                {"platform", "ANDROID"}};
}

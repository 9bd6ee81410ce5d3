#pragma once
// What the statistics and payment screen tests share: a fresh session on a temporary directory
// with the in-memory credential store, a fixed clock, a scripted backend, and a window to show a
// screen in at a chosen width (optionally inside a navigator, so pages can be pushed and closed).
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "common/Clock.h"
#include "settings/Settings.h"
#include "navigation/TabSelectionScope.h"
#include "navigation/Navigator.h"
#include "navigation/PageRoute.h"
#include "viewkit/Styles.h"
#include "store/CredentialStore.h"
#include "store/MemoryCredentialStore.h"
#include "store/SessionStore.h"
#include "FakeBackend.h"
#include "TempDataDir.h"
#include "viewkit/KitView.h"

struct StatisticsFixture
{
    TempDataDir dir;
    FakeBackend backend;
    ManualClock clock{QDateTime(QDate(2026, 9, 11), QTime(10, 0))};
    ScopedClock scoped{clock};

    StatisticsFixture()
    {
        Settings settings = Settings::defaults();
        settings.baseUrl = backend.baseUrl();
        settings.dataDir = dir.path();
        Settings::setCurrent(settings);
        CredentialStore::setCurrent(std::make_shared<MemoryCredentialStore>());
        SessionStore::reset();
        auto &session = SessionStore::instance();
        session.userName = QStringLiteral("demo");
        session.password = QStringLiteral("Secret#123");
        // The refresh on creation stays quiet: the stored hour is the clock's.
        session.hourTime = 10;
    }
    ~StatisticsFixture()
    {
        SessionStore::reset();
        CredentialStore::setCurrent(nullptr);
    }

    // A window of the given width holding the widget (inside a navigator when asked).
    struct Shown
    {
        std::unique_ptr<QWidget> window;
        Navigator *navigator = nullptr;
    };
    static Shown show(QWidget *screen, int width, bool inNavigator = false, int height = 900)
    {
        Shown shown;
        QWidget *content = screen;
        if (inNavigator) {
            shown.navigator = new Navigator;
            shown.navigator->pushNow(PageRoute{{QStringLiteral("/base"), {}}, [] { return new QWidget; }});
            shown.navigator->pushNow(PageRoute{{QStringLiteral("/screen"), {}}, [screen] { return screen; }});
            content = shown.navigator;
        }
        shown.window = std::make_unique<TabSelectionScope>(content);
        // The theme's palette paints the scaffold; pinning one here would keep it through a switch.
        shown.window->setAutoFillBackground(true);
        shown.window->resize(width, height);
        shown.window->show();
        if (!QTest::qWaitForWindowExposed(shown.window.get()))
            qWarning("the statistics window was never exposed");
        // Keyboard shortcuts only reach the active window.
        shown.window->activateWindow();
        if (!QTest::qWaitForWindowActive(shown.window.get()))
            qWarning("the statistics window never became active");
        KitView::restyleTree(shown.window.get());
        QCoreApplication::processEvents();
        return shown;
    }
};

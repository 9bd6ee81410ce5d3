#pragma once
// One window with a page, a banner host and a navigator; the stores on a temporary directory
// with the in-memory credential store; the settings pointed at a scripted backend; every
// console line captured. Banners are recorded as they are shown and dismissed at once, so
// the record keeps the order of the banner queue.
#include <QColor>
#include <QtCore/qfloat16.h>
#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDeadlineTimer>
#include <QList>
#include <QTest>
#include <QWidget>
#include <memory>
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

struct SeenBanner
{
    QString title;
    QString text;
    QColor colour;
    bool operator==(const SeenBanner &o) const { return title == o.title && text == o.text && colour == o.colour; }
};

Q_DECLARE_METATYPE(SeenBanner)
Q_DECLARE_METATYPE(FakeBackend::Reply)

inline char *toString(const SeenBanner &b)
{
    return QTest::toString(b.title + " / " + b.text + " / " + b.colour.name(QColor::HexArgb));
}

inline QDebug operator<<(QDebug d, const SeenBanner &b)
{
    return d << b.title << "/" << b.text << "/" << b.colour.name(QColor::HexArgb);
}

// QCOMPARE for JSON values, printed as their text.
namespace QTest {
inline bool qCompare(const Json &t1, const Json &t2, const char *actual, const char *expected, const char *file,
                     int line)
{
    return compare_helper(
        t1 == t2, "Compared values are not the same", [&t1] { return qstrdup(t1.dump().c_str()); },
        [&t2] { return qstrdup(t2.dump().c_str()); }, actual, expected, file, line);
}
} // namespace QTest

class ControllerFixture
{
public:
    static constexpr const char *userName = "planted_user";
    static constexpr const char *password = "Planted#Pass99";
    static constexpr const char *token = "planted-token-7f3a9c";

    // quietConsole false: console lines also reach stderr (the canary reads what a user would).
    explicit ControllerFixture(bool quietConsole = true);
    ~ControllerFixture();

    SessionStore &session() { return SessionStore::instance(); }

    // A signed-in session and a backend that accepts the re-login.
    void signIn();
    void refuseLogin() { backend.on(QStringLiteral("/login"), FakeBackend::envelope(401, "credentials not found")); }

    QStringList paths() const;

    // Every console line so far, checked for the planted secrets in every usual encoding.
    QStringList leakedSecrets() const;
    const Console::Capture &console() const { return m_console; }
    Console::Capture &console() { return m_console; }

    // After the queued navigations have run.
    QStringList routes();

    TempDataDir dir;
    FakeBackend backend;
    QWidget window;
    BannerHost *host = nullptr;
    Navigator *navigator = nullptr;
    QWidget *page = nullptr;
    QList<SeenBanner> banners;

private:
    Console::Capture m_console;
    StoreSandbox m_stores;
};

inline const QColor red = QColor::fromRgba(0xFFF44336);
inline const QColor green = QColor::fromRgba(0xFF4CAF50);
inline const QColor blue = QColor::fromRgba(0xFF2196F3);
inline const QColor orange700 = QColor::fromRgba(0xFFF57C00);
inline const QColor orange900 = QColor::fromRgba(0xFFE65100);

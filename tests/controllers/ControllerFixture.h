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

namespace detail {
inline QCoro::Task<void> finishInto(QCoro::Task<void> task, std::shared_ptr<bool> done, std::shared_ptr<QString> error)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &e) {
        *error = QString::fromUtf8(e.what());
    }
    *done = true;
}
} // namespace detail

// Runs a task to its end; returns what escaped it ("" when nothing did).
inline QString finish(QCoro::Task<void> task, int boundMs = 20000)
{
    auto done = std::make_shared<bool>(false);
    auto error = std::make_shared<QString>();
    auto runner = detail::finishInto(std::move(task), done, error);
    QDeadlineTimer deadline(boundMs);
    while (!*done && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return *done ? *error : QStringLiteral("the task did not end");
}

// Processes events for a moment (work started without being awaited, queued banners).
inline void settle(int ms = 150)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

class ControllerFixture
{
public:
    static constexpr const char *userName = "planted_user";
    static constexpr const char *password = "Planted#Pass99";
    static constexpr const char *token = "planted-token-7f3a9c";

    // quietConsole false: console lines also reach stderr (the canary reads what a user would).
    explicit ControllerFixture(bool quietConsole = true) : m_console(quietConsole)
    {
        Settings s = Settings::defaults();
        s.baseUrl = backend.baseUrl();
        s.dataDir = dir.path();
        s.publisherAccountId = QStringLiteral("accounts/pub-0000000000000001");
        s.webAppOrigin = QStringLiteral("http://127.0.0.1:9");
        s.oauth.clientId = QStringLiteral("test-client-id");
        s.oauth.projectId = QStringLiteral("test-project");
        s.oauth.authUri = QStringLiteral("http://127.0.0.1:9/auth");
        s.oauth.tokenUri = QStringLiteral("http://127.0.0.1:9/token");
        s.oauth.authProviderX509CertUrl = QStringLiteral("http://127.0.0.1:9/certs");
        s.oauth.clientSecret = QStringLiteral("planted-client-secret");
        m_previousSettings = Settings::current();
        Settings::setCurrent(s);
        CredentialStore::setCurrent(std::make_shared<MemoryCredentialStore>());
        BoxStore::reset();
        BoxStore::initialise(dir.path());
        AppPreferences::reset();
        SessionStore::reset();
        finish(AppPreferences::instance().initStore());
        finish(SessionStore::instance().initStore());

        window.resize(800, 600);
        host = new BannerHost(&window);
        navigator = new Navigator(&window);
        navigator->pushNow(PageRoute{{QStringLiteral("/start"), {}}, [] { return new QWidget; }});
        page = navigator->currentPage();
        QObject::connect(host, &BannerHost::bannerShown, host, [this](const QString &) {
            if (Banner *b = host->current())
                banners.append({b->title(), b->text(), b->colour()});
            QMetaObject::invokeMethod(host, [h = host] { h->dismissCurrent(); }, Qt::QueuedConnection);
        });
    }

    ~ControllerFixture()
    {
        settle(50);
        // Every test that uses the fixture also proves that no planted secret reached the console.
        const QStringList leaks = leakedSecrets();
        QTest::qVerify(leaks.isEmpty(), "leakedSecrets().isEmpty()",
                       qPrintable(QStringLiteral("%1 console line(s) hold a planted secret").arg(leaks.size())),
                       __FILE__, __LINE__);
        finish(BoxStore::closeAll());
        BoxStore::reset();
        AppPreferences::reset();
        SessionStore::reset();
        CredentialStore::setCurrent(nullptr);
        Settings::setCurrent(m_previousSettings);
    }

    SessionStore &session() { return SessionStore::instance(); }

    // A signed-in session and a backend that accepts the re-login.
    void signIn()
    {
        session().userName = QString::fromLatin1(userName);
        session().password = QString::fromLatin1(password);
        backend.on(QStringLiteral("/login"), FakeBackend::envelope(200, Json{{"token", token}}));
    }
    void refuseLogin() { backend.on(QStringLiteral("/login"), FakeBackend::envelope(401, "credentials not found")); }

    QStringList paths() const
    {
        QStringList out;
        for (const auto &r : backend.requests())
            out << r.path;
        return out;
    }

    // Every console line so far, checked for the planted secrets in every usual encoding.
    QStringList leakedSecrets() const
    {
        QStringList leaks;
        const QStringList secrets{QString::fromLatin1(password), QString::fromLatin1(token),
                                  QStringLiteral("planted-client-secret"),
                                  QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(password)))};
        for (const QString &line : m_console.lines())
            for (const QString &secret : secrets)
                if (line.contains(secret))
                    leaks << line;
        return leaks;
    }
    const Console::Capture &console() const { return m_console; }
    Console::Capture &console() { return m_console; }

    // After the queued navigations have run.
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
    QWidget *page = nullptr;
    QList<SeenBanner> banners;

private:
    Console::Capture m_console;
    Settings m_previousSettings;
};

inline const QColor red = QColor::fromRgba(0xFFF44336);
inline const QColor green = QColor::fromRgba(0xFF4CAF50);
inline const QColor blue = QColor::fromRgba(0xFF2196F3);
inline const QColor orange700 = QColor::fromRgba(0xFFF57C00);
inline const QColor orange900 = QColor::fromRgba(0xFFE65100);

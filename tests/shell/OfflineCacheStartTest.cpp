// A start without the backend when the user's last statistics are kept: the home shell shows
// them with their age, and fresh ones replace them once the backend answers again. Without kept
// statistics of this user, the start waits on the splash as before.
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <nlohmann/json.hpp>

#include "StartFixture.h"
#include "TestRegistry.h"
#include "common/Clock.h"
#include "common/ManualTimerSource.h"
#include "navigation/Navigator.h"
#include "navigation/TabSelection.h"
#include "screens/dashboard/EarningsOverviewCard.h"
#include "shell/HomeShell.h"
#include "shell/OfflineReconnect.h"
#include "shell/SplashScreen.h"
#include "store/StatisticsCache.h"
#include "viewkit/BannerHost.h"
#include "viewkit/DataAge.h"
#include "viewkit/MarkupLabel.h"

namespace {

const QDate keptDay(2026, 3, 10);

Json keptApp()
{
    return {{"platform", "ANDROID"}, {"status", "accepted"},   {"id", 3},
            {"user_id", 7},          {"name", "Three"},        {"description", "three"},
            {"url", "https://127.0.0.1/three"}, {"created_at", 1}, {"last_status_change", 1},
            {"thumbnail", ""},       {"screenshots", Json::array()}};
}

Json keptUserRecord()
{
    // Every first task done: the dashboard opens on the statistics, not on the checklist.
    const Json wallet = {{"id", 4}, {"name", "Ada"}, {"type", "BANK"}, {"is_current_payment_method", true},
                         {"properties", Json::array({Json{{"name", "CARD"}, {"value", "6037991234567890"}}})}};
    return Json{{"id", 7},          {"username", "planted_user"}, {"email", "p@example.com"}, {"phone", "+15550100"},
                {"verified", true}, {"is_admin", false},          {"full_name", "Ada"},
                {"wallets", Json::array({wallet})}};
}

Json keptRow(qint64 earnings)
{
    return Json{{"DATE", keptDay.toString(QStringLiteral("yyyyMMdd")).toStdString()},
                {"AD_UNIT", "unit-1"}, {"ESTIMATED_EARNINGS", earnings}, {"CLICKS", 3},
                {"IMPRESSIONS", 100}, {"MATCHED_REQUESTS", 120}, {"SHOW_RATE", 0.8}};
}

// Statistics arrived for the session's user at the clock's now, then the session's copies went.
void keepStatistics(SessionStore &session, qint64 earnings)
{
    session.userRecord = keptUserRecord();
    session.applications = Json::array({keptApp()});
    session.admobAppId = 3;
    session.admobData = Json::array({keptRow(earnings)});
    session.totalAmount = 5'000'000;
    StatisticsCache::instance().keep();
    session.admobData = Json::array();
}

QString cacheDeadBaseUrl()
{
    FakeBackend gone;
    return gone.baseUrl();
}

void pointCacheStartAt(const QString &baseUrl)
{
    Settings s = Settings::current();
    s.baseUrl = baseUrl;
    Settings::setCurrent(s);
}

// The backend is back, with fresher statistics than the kept ones.
void answerAgain(StartFixture &f)
{
    pointCacheStartAt(f.backend.baseUrl());
    f.acceptLogin(keptUserRecord());
    f.backend.on(QStringLiteral("/get_user_apps"),
                 FakeBackend::envelope(200, Json{{"data", Json::array({keptApp()})}, {"total", 1}}));
    f.backend.on(QStringLiteral("/get_app_statistics"),
                 FakeBackend::envelope(200, Json{{"report", Json::array({keptRow(4'000'000)})},
                                                 {"apps", Json::array()}, {"adunits", Json::array()}}));
    f.backend.on(QStringLiteral("/get_total_earning"), FakeBackend::envelope(200, "6000000"));
}

QStringList shownEarnings(const QWidget *window)
{
    QStringList values;
    if (const auto *card = window->findChild<EarningsOverviewCard *>()) {
        for (const MarkupLabel *label : card->findChildren<MarkupLabel *>(QStringLiteral("totalValue")))
            values.append(label->text());
    }
    return values;
}

QString shownAge(const QWidget *window)
{
    const auto *age = window->findChild<DataAge *>();
    return age ? age->text() : QString();
}

// A start whose user's statistics were kept at 14:05, at 16:30 with the backend out of reach.
struct KeptOfflineStart
{
    ManualTimerSource timers;
    ScopedTimerSource timerScope{timers};
    ManualClock clock{QDateTime(keptDay, QTime(14, 5))};
    ScopedClock clockScope{clock};
    StartFixture f;

    KeptOfflineStart()
    {
        f.plantCredentials();
        keepStatistics(f.session(), 2'500'000);
        clock.set(QDateTime(keptDay, QTime(16, 30)));
        pointCacheStartAt(cacheDeadBaseUrl());
    }
};

} // namespace

class OfflineCacheStartTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keptStatisticsShowUntilTheBackendAnswers()
    {
        KeptOfflineStart start;
        StartFixture &f = start.f;
        ManualTimerSource &timers = start.timers;
        f.open();
        QSignalSpy banners(f.window->bannerHost(), &BannerHost::bannerShown);

        QTRY_COMPARE_WITH_TIMEOUT(f.routes(), QStringList{"/Home_app"}, 10000);
        QTRY_COMPARE(shownEarnings(f.window.get()).value(0), QStringLiteral("2.500$"));
        // Told as it is: no connection, not a failed login.
        QTRY_VERIFY(!banners.isEmpty());
        QCOMPARE(banners.first().first().toString(), QStringLiteral("No connection to the server"));
        QCOMPARE(shownAge(f.window.get()), QStringLiteral("as of 14:05, offline · days as reported by the ad network"));
        QVERIFY(StatisticsCache::instance().offline.get());
        QVERIFY(OfflineReconnect::of(f.navigator()));
        // The line under the application's name, scrolled into view for the pictures.
        if (auto *age = f.window->findChild<DataAge *>()) {
            for (QWidget *up = age->parentWidget(); up; up = up->parentWidget()) {
                if (auto *scroll = qobject_cast<QScrollArea *>(up)) {
                    scroll->ensureWidgetVisible(age, 0, 200);
                    break;
                }
            }
        }
        f.grabIfAsked(QStringLiteral("home-offline"), {480, 900, 1280});

        // Still down: one login a pause later, the kept data stays, the next pause is longer.
        settleFor(200);
        f.backend.clearRequests();
        timers.advanceMs(SplashScreen::pauseAfter(1));
        QTRY_VERIFY(!f.console.lines().filter(QStringLiteral("Still offline: ")).isEmpty());
        QTRY_VERIFY(OfflineReconnect::of(f.navigator()) && OfflineReconnect::of(f.navigator())->isWaiting());
        QCOMPARE(OfflineReconnect::of(f.navigator())->failures(), 2);
        QCOMPARE(f.routes(), QStringList{"/Home_app"});
        QVERIFY(StatisticsCache::instance().offline.get());

        // The backend comes up: the next try brings fresh statistics in place of the kept ones.
        answerAgain(f);
        timers.advanceMs(SplashScreen::pauseAfter(2) - 1);
        settleFor(200);
        QCOMPARE(f.paths(), QStringList());
        timers.advanceMs(1);
        QTRY_COMPARE_WITH_TIMEOUT(shownEarnings(f.window.get()).value(0), QStringLiteral("4.000$"), 10000);
        QVERIFY(!StatisticsCache::instance().offline.get());
        QCOMPARE(shownAge(f.window.get()), QStringLiteral("as of 16:30 · days as reported by the ad network"));
        QCOMPARE(f.routes(), QStringList{"/Home_app"});
        QTRY_VERIFY(!OfflineReconnect::of(f.navigator()));
        QVERIFY(f.session().admobData.get() == Json::array({keptRow(4'000'000)}));
    }

    // Coming back online refreshes the home shell where it stands: the chosen entry stays, and a
    // page open over it keeps what was typed in it.
    void reconnectingKeepsWhatTheUserHasOpen()
    {
        KeptOfflineStart start;
        StartFixture &f = start.f;
        ManualTimerSource &timers = start.timers;
        f.open();
        QTRY_COMPARE_WITH_TIMEOUT(f.routes(), QStringList{"/Home_app"}, 10000);
        auto *home = f.window->findChild<HomeShell *>();
        QVERIFY(home);
        TabSelection::of(home)->updateTab(HomeTab::Charts);
        QTRY_COMPARE(home->currentScreenName(), HomeShell::screenNameFor(HomeTab::Charts));
        QPointer<QLineEdit> typed;
        Navigator::open(home, QStringLiteral("halfDone"), [&typed] {
            auto *page = new QWidget;
            typed = new QLineEdit(page);
            return page;
        });
        QTRY_COMPARE(f.routes(), (QStringList{"/Home_app", "halfDone"}));
        QVERIFY(typed);
        typed->setText(QStringLiteral("half a wallet"));

        answerAgain(f);
        timers.advanceMs(SplashScreen::pauseAfter(1));
        QTRY_VERIFY_WITH_TIMEOUT(!StatisticsCache::instance().offline.get(), 10000);
        QTRY_VERIFY(!OfflineReconnect::of(f.navigator()));
        settleFor(100);
        QCOMPARE(f.routes(), (QStringList{"/Home_app", "halfDone"}));
        QVERIFY(typed);
        QCOMPARE(typed->text(), QStringLiteral("half a wallet"));

        f.navigator()->popNow();
        QTRY_COMPARE(f.routes(), QStringList{"/Home_app"});
        QCOMPARE(home->currentScreenName(), HomeShell::screenNameFor(HomeTab::Charts));
        QTRY_COMPARE(shownAge(home->currentScreen()),
                     QStringLiteral("as of 16:30 · days as reported by the ad network"));
    }

    // Kept statistics that are not this user's leave the start on the splash, as without any.
    void otherStatisticsLeaveTheSplashPath_data()
    {
        QTest::addColumn<QString>("kept");
        QTest::newRow("none") << "none";
        QTest::newRow("another user's") << "other";
        QTest::newRow("cleared by logging out") << "logged out";
    }
    void otherStatisticsLeaveTheSplashPath()
    {
        QFETCH(QString, kept);
        ManualTimerSource timers;
        ScopedTimerSource timerScope(timers);
        StartFixture f;
        if (kept == QLatin1String("other")) {
            f.session().userName = QStringLiteral("someone_else");
            keepStatistics(f.session(), 2'500'000);
        } else if (kept == QLatin1String("logged out")) {
            f.plantCredentials();
            keepStatistics(f.session(), 2'500'000);
            finishTask(f.session().empty());
        }
        f.plantCredentials();
        QCOMPARE(StatisticsCache::instance().hasFor(f.session().userName.get()), false);
        pointCacheStartAt(cacheDeadBaseUrl());
        f.open();
        auto *splash = qobject_cast<SplashScreen *>(f.navigator()->currentPage());
        QVERIFY(splash);
        QTRY_COMPARE_WITH_TIMEOUT(splash->trouble(), SplashScreen::Trouble::Offline, 10000);
        settleFor(100);
        QCOMPARE(f.routes(), QStringList{"/"});
        QVERIFY(!f.window->findChild<DataAge *>());
        QVERIFY(f.session().admobData.get() == Json::array());
        QVERIFY(!OfflineReconnect::of(f.navigator()));
    }
};

QUILLET_TEST(OfflineCacheStartTest)
#include "OfflineCacheStartTest.moc"

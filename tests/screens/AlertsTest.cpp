// Desktop alerts: what each rule watches, once per rule and day, the page's form, and rules and
// recent alerts kept across a restart.
#include <QTest>
#include <nlohmann/json.hpp>

#include "RecordingNotifier.h"
#include "ScreenShots.h"
#include "StatisticsFixture.h"
#include "TaskRunner.h"
#include "TempDataDir.h"
#include "TestRegistry.h"
#include "common/Clock.h"
#include "navigation/Navigator.h"
#include "screens/alerts/AlertCheck.h"
#include "screens/alerts/AlertsScreen.h"
#include "screens/dashboard/DashboardScreen.h"
#include "shell/AlertWatch.h"
#include "shell/TrayNotifier.h"
#include "store/AppPreferences.h"
#include "store/BoxStore.h"
#include "store/SessionStore.h"
#include "store/StatisticsCache.h"
#include "viewkit/ChipStrip.h"
#include "viewkit/DetailText.h"
#include "viewkit/InputField.h"
#include "viewkit/LoadingButton.h"

namespace {

// The check runs on 10 March: yesterday is the 9th, the 7 days before it the 2nd to the 8th.
const QDate alertToday(2026, 3, 10);

// Builds one report row for a March 2026 day. Dollars become micros, so 2.0 gives 2'000'000, and
// matched requests follow impressions, so 1200 impressions also mean 1200 matched requests.
Json alertRow(int dayOfMarch, const char *unit, double dollars, qint64 impressions = 100)
{
    // The date goes in as yyyyMMdd text, so day 9 gives "20260309".
    return Json{{"DATE", QDate(2026, 3, dayOfMarch).toString(QStringLiteral("yyyyMMdd")).toStdString()},
                {"AD_UNIT", unit},
                {"ESTIMATED_EARNINGS", qint64(dollars * 1'000'000)},
                {"CLICKS", 1},
                {"IMPRESSIONS", impressions},
                {"MATCHED_REQUESTS", impressions},
                {"SHOW_RATE", 1.0}};
}

// A week of 2 $ a day before yesterday, and yesterday's earnings.
Json weekThen(double yesterday)
{
    // Days 2 to 8 at 2 $ each give 14 $, an average of 2 $, which is the baseline the change rows
    // compare yesterday with.
    Json rows = Json::array();
    for (int day = 2; day <= 8; ++day)
        rows.push_back(alertRow(day, "unit-a", 2.0));
    rows.push_back(alertRow(9, "unit-a", yesterday));
    return rows;
}

AlertRule ruleOf(AlertRule::Kind kind, double value = 0)
{
    AlertRule rule;
    rule.id = 1;
    rule.kind = kind;
    rule.amountMicros = qint64(value * 1'000'000);
    rule.percent = value;
    return rule;
}

// Pins the clock at 9:00 on the check day for its lifetime. It resets the session and preferences
// on entry and again on exit, so no test sees another test's rules or history.
struct AlertSession
{
    // clock is declared before scoped because members are built in declaration order and scoped is
    // built from clock.
    ManualClock clock{QDateTime(alertToday, QTime(9, 0))};
    ScopedClock scoped{clock};
    AlertSession()
    {
        SessionStore::reset();
        AppPreferences::reset();
        // The user name is set after the resets so that they do not clear it.
        SessionStore::instance().userName = QStringLiteral("alert_user");
    }
    ~AlertSession()
    {
        SessionStore::reset();
        AppPreferences::reset();
    }
};

// Collects the text of every DetailText named alertRuleText under the screen, in findChildren
// order, so it can be compared with an ordered list.
QStringList shownRuleTexts(const QWidget *screen)
{
    QStringList texts;
    for (const DetailText *text : screen->findChildren<DetailText *>(QStringLiteral("alertRuleText")))
        texts.append(text->text());
    return texts;
}

} // namespace

// Tests the alert rules and their firing once a day through AlertWatch. It also covers the limit
// on recent alerts, the rules form, keeping rules across a restart, the dashboard's link to the
// page and how a notification body is escaped.
class AlertsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a rule kind and value, a JSON report, the total in micros and whether the
    // payout was already reached. fires holds the expected start of the body, or is empty when
    // nothing should fire.
    void ruleWatchesItsFigure_data()
    {
        using K = AlertRule::Kind;
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("report");
        QTest::addColumn<qint64>("totalMicros");
        QTest::addColumn<bool>("wasReached");
        QTest::addColumn<QString>("fires"); // the start of the body, or "" for no firing
        // The data table carries the report as a QByteArray, so the JSON is dumped to text here
        // and parsed back in the test.
        const auto rows = [](const Json &json) { return QByteArray::fromStdString(json.dump()); };
        const QByteArray week3 = rows(weekThen(3.0));
        QTest::newRow("below: under") << int(K::EarningsBelow) << 5.0 << week3 << qint64(0) << false
                                      << "Yesterday's earnings were 3.000 $.";
        // Yesterday's 3 $ is not below an amount of 3 $, so an equal value does not fire.
        QTest::newRow("below: at the amount") << int(K::EarningsBelow) << 3.0 << week3 << qint64(0) << false << "";
        // Only the 8th is reported, so with no row for the 9th the rule stays silent instead of
        // reading yesterday as zero.
        QTest::newRow("below: yesterday not reported yet")
            << int(K::EarningsBelow) << 5.0 << rows(Json::array({alertRow(8, "unit-a", 1.0)})) << qint64(0) << false << "";
        QTest::newRow("above: over") << int(K::EarningsAbove) << 2.5 << week3 << qint64(0) << false
                                     << "Yesterday's earnings were 3.000 $.";
        // The 90 $ row is dated the 10th, which is today, so only the 3 $ of the 9th is compared
        // with 50 $.
        QTest::newRow("above: today's rows do not count")
            << int(K::EarningsAbove) << 50.0 << rows(Json::array({alertRow(9, "unit-a", 3.0), alertRow(10, "unit-a", 90.0)}))
            << qint64(0) << false << "";
        // 3 $ against the 2 $ average is a 50 % rise, past the 30 % limit. In the next row 1 $ is
        // a 50 % fall and fires too.
        QTest::newRow("change: up 50 % over 30") << int(K::ChangePercent) << 30.0 << week3 << qint64(0) << false
                                                 << "Yesterday's earnings were 3.000 $, against an average of 2.000 $";
        QTest::newRow("change: down 50 %") << int(K::ChangePercent) << 30.0 << rows(weekThen(1.0)) << qint64(0) << false
                                           << "Yesterday's earnings were 1.000 $";
        // 2.5 $ against 2 $ is a 25 % rise, inside 30 %, so nothing fires.
        QTest::newRow("change: 25 % within 30") << int(K::ChangePercent) << 30.0 << rows(weekThen(2.5)) << qint64(0)
                                                << false << "";
        // 14 $ on the 2nd spread over seven days still averages 2 $, so days 3 to 8 with no rows
        // count as zero and stay in the average.
        QTest::newRow("change: days without rows count as nothing")
            << int(K::ChangePercent) << 30.0 << rows(Json::array({alertRow(2, "unit-a", 14.0), alertRow(9, "unit-a", 3.0)}))
            << qint64(0) << false << "Yesterday's earnings were 3.000 $, against an average of 2.000 $";
        // With no rows in the week before yesterday there is no average, and the rule stays
        // silent.
        QTest::newRow("change: no week to compare with")
            << int(K::ChangePercent) << 30.0 << rows(Json::array({alertRow(9, "unit-a", 3.0)})) << qint64(0) << false << "";
        // unit-b has 1200 impressions and no earnings. Its display name from adUnits appears in
        // the body as given, markup included.
        QTest::newRow("silent unit: shows ads, earns nothing")
            << int(K::ZeroEarningsUnit) << 0.0
            << rows(Json::array({alertRow(9, "unit-a", 2.0), alertRow(9, "unit-b", 0.0, 1200)})) << qint64(0) << false
            << "<b>Home</b> & Co showed ads yesterday but earned nothing.";
        // The day's rows for one unit are taken together: 0.5 $ in the second row means unit-b
        // earned something.
        QTest::newRow("silent unit: earns in another row of the day")
            << int(K::ZeroEarningsUnit) << 0.0
            << rows(Json::array({alertRow(9, "unit-b", 0.0, 1200), alertRow(9, "unit-b", 0.5, 10)})) << qint64(0) << false
            << "";
        // A unit with no impressions and no earnings is not reported.
        QTest::newRow("silent unit: no impressions either")
            << int(K::ZeroEarningsUnit) << 0.0 << rows(Json::array({alertRow(9, "unit-b", 0.0, 0)})) << qint64(0) << false
            << "";
        // A total of exactly 100 $ reaches the payout. 150 $ with wasReached set stays silent, and
        // 99'999'999 micros is one micro short.
        QTest::newRow("payout: reached") << int(K::PayoutReached) << 0.0 << rows(Json::array()) << qint64(100'000'000)
                                         << false << "Your income of 100.000 $ has reached the minimum payout of 100$.";
        QTest::newRow("payout: reached before") << int(K::PayoutReached) << 0.0 << rows(Json::array())
                                                << qint64(150'000'000) << true << "";
        QTest::newRow("payout: a micro short") << int(K::PayoutReached) << 0.0 << rows(Json::array())
                                               << qint64(99'999'999) << false << "";
    }
    void ruleWatchesItsFigure()
    {
        QFETCH(int, kind);
        QFETCH(double, value);
        QFETCH(QByteArray, report);
        QFETCH(qint64, totalMicros);
        QFETCH(bool, wasReached);
        QFETCH(QString, fires);
        // The statistics are built by hand, with the decoded report, one ad unit for unit-b, the
        // total and the check date, so evaluate runs without the session store.
        AlertCheck::Statistics statistics;
        statistics.report = ReportColumns::decode(Json::parse(report.toStdString()));
        statistics.adUnits = Json::array({Json{{"adUnitId", "unit-b"}, {"displayName", "<b>Home</b> & Co"}}});
        statistics.totalMicros = totalMicros;
        statistics.today = alertToday;
        // wasReached tells evaluate that the payout was passed before, which keeps a payout rule
        // from firing again.
        const auto firing = AlertCheck::evaluate(ruleOf(AlertRule::Kind(kind), value), statistics, wasReached);
        QCOMPARE(firing.has_value(), !fires.isEmpty());
        if (firing) {
            QVERIFY2(firing->body.startsWith(fires), qPrintable(firing->body));
            QVERIFY(!firing->title.isEmpty());
        }
    }

    // Checked at each arrival of statistics; a rule fires once a day at most, and again the next.
    void firesOncePerRuleAndDay_data()
    {
        // Each case runs with a notifier that has a tray and with one that has none.
        QTest::addColumn<bool>("tray");
        QTest::newRow("with a tray") << true;
        QTest::newRow("without a tray") << false;
    }
    void firesOncePerRuleAndDay()
    {
        QFETCH(bool, tray);
        AlertSession s;
        auto notifier = std::make_shared<RecordingNotifier>(tray);
        AlertWatch watch(notifier);
        auto &preferences = AppPreferences::instance();
        AlertRule below = ruleOf(AlertRule::Kind::EarningsBelow, 5.0);
        AlertRule above = ruleOf(AlertRule::Kind::EarningsAbove, 50.0);
        above.id = 2;
        // Two rules are set: below 5 $, which fires on yesterday's 3 $, and above 50 $ with id 2,
        // which does not.
        preferences.alertRules = Json::array({below.toJson(), above.toJson()});
        auto &session = SessionStore::instance();
        Json rows = weekThen(3.0);
        // A 3 $ row for today, the 10th, is added; it is not yesterday's figure on this day.
        rows.push_back(alertRow(10, "unit-a", 3.0));
        session.admobData = rows;

        // keep() is called twice an hour apart on the same day, and the below rule is expected to
        // fire only once.
        StatisticsCache::instance().keep();
        s.clock.advanceMs(3'600'000); // the hourly refresh
        StatisticsCache::instance().keep();
        // Without a tray nothing is shown, yet the history still gains one entry, so recording
        // does not depend on showing.
        const int expected = tray ? 1 : 0;
        QCOMPARE(notifier->shown.size(), expected);
        if (tray)
            QCOMPARE(notifier->shown.first(), (QPair<QString, QString>{"Earnings below 5.000 $", "Yesterday's earnings were 3.000 $."}));
        QCOMPARE(preferences.alertHistory.get().size(), size_t(1));

        // At 00:30 on the 11th, yesterday is the 10th, whose 3 $ row is still below 5 $, so the
        // same rule fires again on the new day.
        s.clock.set(QDateTime(alertToday.addDays(1), QTime(0, 30)));
        StatisticsCache::instance().keep();
        QCOMPARE(notifier->shown.size(), 2 * expected);
        const Json &history = preferences.alertHistory.get();
        QCOMPARE(history.size(), size_t(2));
        // The newest entry comes first and carries the current clock time; the first firing moves
        // to index 1.
        QCOMPARE(history[0]["at"].get<qint64>(), s.clock.now().toMSecsSinceEpoch());
        QCOMPARE(QString::fromStdString(history[1]["title"].get<std::string>()), QStringLiteral("Earnings below 5.000 $"));
    }

    void recentAlertsAreBounded()
    {
        AlertSession s;
        auto &preferences = AppPreferences::instance();
        preferences.alertRules = Json::array({ruleOf(AlertRule::Kind::EarningsBelow, 5.0).toJson()});
        // Runs one day at a time for historyLimit + 5 days, each with a single 1 $ row for the day
        // before, so the below-5 rule fires once each day.
        for (int day = 0; day < AlertCheck::historyLimit + 5; ++day) {
            const QDate date = alertToday.addDays(day);
            SessionStore::instance().admobData = Json::array(
                {Json{{"DATE", date.addDays(-1).toString(QStringLiteral("yyyyMMdd")).toStdString()},
                      {"ESTIMATED_EARNINGS", 1'000'000}}});
            s.clock.set(QDateTime(date, QTime(8, 0)));
            QCOMPARE(AlertCheck::run().size(), 1);
        }
        const Json &history = preferences.alertHistory.get();
        // History is cut to historyLimit entries, with the last day's firing at the front.
        QCOMPARE(int(history.size()), AlertCheck::historyLimit);
        QCOMPARE(history[0]["at"].get<qint64>(), s.clock.now().toMSecsSinceEpoch());
    }

    // A value that does not read stays in its field with the reason; a good one adds the rule.
    void formKeepsBadInputAndAddsGoodRules()
    {
        AlertSession s;
        auto *screen = new AlertsScreen;
        // The unique_ptr owns the screen and deletes it when the test ends.
        std::unique_ptr<QWidget> owner(screen);
        screen->resize(900, 800);
        screen->show();
        QVERIFY(screen->amountField()->isVisibleTo(screen));
        QVERIFY(!screen->percentField()->isVisibleTo(screen));

        // "12,5" with a comma is rejected: addRule returns false, the text and an error stay in
        // the field and no rule is stored.
        screen->amountField()->setText(QStringLiteral("12,5"));
        QVERIFY(!screen->addRule());
        QCOMPARE(screen->amountField()->text(), QStringLiteral("12,5"));
        QVERIFY(!screen->amountField()->errorText().isEmpty());
        QVERIFY(AlertRule::listFrom(AppPreferences::instance().alertRules.get()).isEmpty());

        screen->amountField()->setText(QStringLiteral("12.5"));
        // The button goes through the same add. QTRY waits until the list shows 12.500 $, and
        // afterwards the field is empty.
        screen->addButton()->press();
        QTRY_COMPARE(shownRuleTexts(screen), QStringList{"Yesterday's earnings below 12.500 $"});
        QCOMPARE(screen->amountField()->text(), QString());

        // Index 2 is the percent kind, which swaps the amount field for the percent field. A value
        // of 0 is rejected and its text kept.
        screen->kindSelector()->select(2);
        QVERIFY(screen->percentField()->isVisibleTo(screen));
        QVERIFY(!screen->amountField()->isVisibleTo(screen));
        screen->percentField()->setText(QStringLiteral("0"));
        QVERIFY(!screen->addRule());
        QCOMPARE(screen->percentField()->text(), QStringLiteral("0"));
        screen->percentField()->setText(QStringLiteral("25"));
        QVERIFY(screen->addRule());
        // Index 3 is added with no further input, so addRule succeeds as it stands.
        screen->kindSelector()->select(3);
        QVERIFY(screen->addRule());
        const QList<AlertRule> rules = AlertRule::listFrom(AppPreferences::instance().alertRules.get());
        QCOMPARE(rules.size(), 3);
        QCOMPARE(rules[0].amountMicros, qint64(12'500'000));
        QCOMPARE(rules[1].percent, 25.0);
        // Ids follow the order of adding, so the third rule gets 3.
        QCOMPARE(rules[2].id, qint64(3));

        // value(1) picks the second remove button, or null if there are fewer. Pressing it leaves
        // two of the three rules.
        auto *remove = screen->findChildren<LoadingButton *>(QStringLiteral("removeAlert")).value(1);
        QVERIFY(remove);
        remove->press();
        QTRY_COMPARE(AlertRule::listFrom(AppPreferences::instance().alertRules.get()).size(), 2);
        QTRY_COMPARE(shownRuleTexts(screen).size(), 2);

        // Only when screenshots are taken: a sample recent alert and a rejected "12,5" entry are
        // set up so the shots show history and an error, at three widths.
        if (grabbing()) {
            AppPreferences::instance().alertHistory = Json::array(
                {Json{{"at", s.clock.now().toMSecsSinceEpoch()},
                      {"title", "An ad unit earned nothing yesterday"},
                      {"text", "<b>Home</b> & Co showed ads yesterday but earned nothing."}}});
            screen->kindSelector()->select(0);
            screen->amountField()->setText(QStringLiteral("12,5"));
            screen->addRule();
            grabShots(screen, QStringLiteral("alerts"), {480, 900, 1280});
        }
    }

    // Opens the store in a temporary directory, fires one rule, then closes, resets and reopens on
    // the same directory. Rules and history must read back equal.
    void rulesAndRecentAlertsSurviveARestart()
    {
        AlertSession s;
        TempDataDir dir;
        BoxStore::reset();
        BoxStore::initialise(dir.path());
        // runTask drives the coroutine to its end; value_or(false) makes a task with no value fail
        // the check.
        QVERIFY(runTask([]() -> QCoro::Task<bool> {
                    co_await AppPreferences::instance().initStore();
                    co_return true;
                }())
                    .value.value_or(false));
        auto &preferences = AppPreferences::instance();
        preferences.alertRules = Json::array({ruleOf(AlertRule::Kind::EarningsBelow, 5.0).toJson()});
        SessionStore::instance().admobData = weekThen(3.0);
        // The first run fires below 5 $ on yesterday's 3 $, which stores one history entry.
        QCOMPARE(AlertCheck::run().size(), 1);
        const Json rules = preferences.alertRules.get();
        const Json history = preferences.alertHistory.get();

        QVERIFY(runTask([]() -> QCoro::Task<bool> {
                    co_await BoxStore::closeAll();
                    co_return true;
                }())
                    .value.value_or(false));
        // Both singletons are reset so that the reads after the reopen come from the directory,
        // not memory.
        BoxStore::reset();
        AppPreferences::reset();
        BoxStore::initialise(dir.path());
        QVERIFY(runTask([]() -> QCoro::Task<bool> {
                    co_await AppPreferences::instance().initStore();
                    co_return true;
                }())
                    .value.value_or(false));
        QVERIFY(AppPreferences::instance().alertRules.get() == rules);
        QVERIFY(AppPreferences::instance().alertHistory.get() == history);
        // Fired today already: not again after the restart.
        QCOMPARE(AlertCheck::run().size(), 0);
        // The store is closed again before the reset and before the temporary directory goes out
        // of scope.
        QVERIFY(runTask([]() -> QCoro::Task<bool> {
                    co_await BoxStore::closeAll();
                    co_return true;
                }())
                    .value.value_or(false));
        BoxStore::reset();
    }

    void dashboardOpensTheAlertsPage()
    {
        StatisticsFixture fixture;
        auto *dashboard = new DashboardScreen;
        // The fixture supplies statistics, and show places the dashboard in a navigator 900 wide.
        const auto shown = StatisticsFixture::show(dashboard, 900, true);
        auto *button = dashboard->findChild<LoadingButton *>(QStringLiteral("alertsButton"));
        QVERIFY(button);
        QCOMPARE(button->accessibleName(), QStringLiteral("Alerts"));
        button->press();
        // The page change may not be immediate, so QTRY polls until the current page is an
        // AlertsScreen and the last route is /alerts.
        QTRY_VERIFY(qobject_cast<AlertsScreen *>(shown.navigator->currentPage()));
        QCOMPARE(shown.navigator->routeNames().last(), QStringLiteral("/alerts"));
    }

    // The notification service of a Linux desktop may read markup in a body: names go in as text.
    void notificationBodyIsEscaped()
    {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
        // On Unix desktops other than macOS, bodyFor turns <, > and & into entities.
        QCOMPARE(TrayNotifier::bodyFor(QStringLiteral("<b>Home</b> & Co earned nothing.")),
                 QStringLiteral("&lt;b&gt;Home&lt;/b&gt; &amp; Co earned nothing."));
#else
        // On other systems the body passes through unchanged.
        QCOMPARE(TrayNotifier::bodyFor(QStringLiteral("<b>Home</b>")), QStringLiteral("<b>Home</b>"));
#endif
    }
};

QUILLET_TEST(AlertsTest)
#include "AlertsTest.moc"

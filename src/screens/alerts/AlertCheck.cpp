/*
 * Turns each stored alert rule into at most one desktop alert a day, judged from the latest
 * report. run gathers the shared report columns, the network's ad units, the total income and the
 * local date into one Statistics value, then passes each rule it can read from the preferences to
 * evaluate. evaluate decides the payout rule from the total alone; every other kind needs report
 * rows for yesterday and then looks at yesterday's units or at the eight days before today. run
 * then writes back the day each rule fired, whether the payout was reached, and a newest-first
 * history capped at historyLimit.
 */
#include "screens/alerts/AlertCheck.h"

#include <QHash>
#include <cmath>
#include <nlohmann/json.hpp>

#include "common/Clock.h"
#include "common/JsonText.h"
#include "metrics/CalendarDay.h"
#include "metrics/Payout.h"
#include "metrics/ReportReading.h"
#include "screens/dashboard/DashboardResults.h"
#include "store/AppPreferences.h"
#include "store/SessionStore.h"

namespace {

// Sums and averages are doubles, so they are rounded to the nearest whole micro before formatting:
// 1,234,567.6 becomes 1,234,568.
QString alertDollars(double micros)
{
    return Payout::calculateResultAsString(qint64(std::llround(micros))) + QStringLiteral(" $");
}

// Gives a serial day number, so the subtractions below (today - 1, today - 8) cross month and year
// boundaries without any date arithmetic.
int calendarDayOf(const QDate &date)
{
    return CalendarDay::fromCivil(date.year(), date.month(), date.day());
}

// Earnings of each of the eight days before today, yesterday last.
std::vector<double> earningsOfLastDays(const ReportColumns &report, int today)
{
    // Slot i holds day today - 8 + i: today - 8 goes to index 0 and yesterday to index 7. A day
    // with no rows stays 0, and several rows on one day add up.
    std::vector<double> days(8, 0.0);
    report.forEachRowIn(today - 8, today - 1, [&](size_t row) {
        days[size_t(report.day(row) - (today - 8))] += report.value(ReportReading::Earnings, row);
    });
    return days;
}

bool hasRowsOf(const ReportColumns &report, int day)
{
    bool found = false;
    // A range of one day, so any row dated exactly on that day sets the flag.
    report.forEachRowIn(day, day, [&](size_t) { found = true; });
    return found;
}

// Ad units with impressions but no earnings on the day, by their shown name, in report order.
QStringList silentUnits(const ReportColumns &report, const Json &adUnits, int day)
{
    // Totals per ad unit for the one day, summed over all of that unit's rows.
    struct Sums
    {
        double impressions = 0;
        double earnings = 0;
    };
    QStringList order;
    QHash<QString, Sums> sums;
    report.forEachRowIn(day, day, [&](size_t row) {
        const int index = report.unit(row);
        // Rows without a unit are grouped under the empty key and later named "An unnamed ad
        // unit".
        const QString unit = index == ReportColumns::noUnit ? QString() : report.unitId(index);
        // QHash has no order, so the first sighting of each unit is recorded to return the units
        // in report order.
        if (!sums.contains(unit))
            order.append(unit);
        Sums &s = sums[unit];
        s.impressions += report.value(ReportReading::Impressions, row);
        s.earnings += report.value(ReportReading::Earnings, row);
    });
    QHash<QString, QString> names;
    // Only entries whose id and display name are both strings give a name; any other entry is
    // ignored and its unit falls back to its id.
    if (adUnits.is_array()) {
        for (const Json &unit : adUnits) {
            if (unit.is_object() && unit.contains("adUnitId") && unit["adUnitId"].is_string() && unit.contains("displayName")
                && unit["displayName"].is_string())
                names.insert(JsonText::toQString(unit["adUnitId"].get_ref<const std::string &>()),
                             JsonText::toQString(unit["displayName"].get_ref<const std::string &>()));
        }
    }
    QStringList silent;
    for (const QString &unit : order) {
        const Sums &s = sums[unit];
        // Earnings must be exactly zero and impressions above zero; a unit with neither is not
        // listed.
        if (s.impressions > 0 && s.earnings == 0)
            silent.append(names.value(unit, unit.isEmpty() ? QStringLiteral("An unnamed ad unit") : unit));
    }
    return silent;
}

} // namespace

std::optional<AlertFiring> AlertCheck::evaluate(const AlertRule &rule, const Statistics &statistics,
                                                bool payoutWasReached)
{
    AlertFiring firing;
    firing.ruleId = rule.id;
    // Both days are serial numbers, so yesterday is always one less than today, even on the first
    // of a month.
    const int today = calendarDayOf(statistics.today);
    const int yesterday = today - 1;
    using K = AlertRule::Kind;
    if (rule.kind == K::PayoutReached) {
        // Fires only when the payout is crossed: it must not have been reached at the previous
        // check and must be reached now. While progress stays at or above 1.0, later checks stay
        // silent.
        if (payoutWasReached || Payout::payoutProgress(statistics.totalMicros) < 1.0)
            return std::nullopt;
        firing.title = QStringLiteral("Minimum payout reached");
        firing.body = QStringLiteral("Your income of %1 has reached the minimum payout of %2.")
                          .arg(alertDollars(double(statistics.totalMicros)), Payout::minimumPayoutText());
        return firing;
    }
    // A report that does not reach yesterday says nothing about it (the network may be late).
    if (!hasRowsOf(*statistics.report, yesterday))
        return std::nullopt;
    if (rule.kind == K::ZeroEarningsUnit) {
        // Only yesterday's rows are checked, after the guard above has confirmed that yesterday is
        // in the report.
        const QStringList silent = silentUnits(*statistics.report, statistics.adUnits, yesterday);
        if (silent.isEmpty())
            return std::nullopt;
        // One unit gives the singular title; three give "3 ad units earned nothing yesterday".
        firing.title = silent.size() == 1 ? QStringLiteral("An ad unit earned nothing yesterday")
                                          : QStringLiteral("%1 ad units earned nothing yesterday").arg(silent.size());
        firing.body = silent.join(QStringLiteral(", ")) + QStringLiteral(" showed ads yesterday but earned nothing.");
        return firing;
    }
    const std::vector<double> days = earningsOfLastDays(*statistics.report, today);
    // The last slot is yesterday.
    const double last = days.back();
    switch (rule.kind) {
    case K::EarningsBelow:
        // Strictly below: with an amount of 5,000,000 micros, 3,200,000 fires and exactly
        // 5,000,000 does not.
        if (!(last < double(rule.amountMicros)))
            return std::nullopt;
        firing.title = QStringLiteral("Earnings below %1").arg(alertDollars(double(rule.amountMicros)));
        firing.body = QStringLiteral("Yesterday's earnings were %1.").arg(alertDollars(last));
        return firing;
    case K::EarningsAbove:
        // Strictly above, for the same reason an equal amount does not fire.
        if (!(last > double(rule.amountMicros)))
            return std::nullopt;
        firing.title = QStringLiteral("Earnings above %1").arg(alertDollars(double(rule.amountMicros)));
        firing.body = QStringLiteral("Yesterday's earnings were %1.").arg(alertDollars(last));
        return firing;
    case K::ChangePercent: {
        // Averages slots 0 to 6, the seven days before yesterday. Days missing from the report
        // count as zero, because the sum is always divided by 7.
        double sum = 0;
        for (size_t i = 0; i + 1 < days.size(); ++i)
            sum += days[i];
        const double average = sum / 7.0;
        // Against nothing, any change is no percentage: the rule waits for a week with earnings.
        if (average <= 0)
            return std::nullopt;
        // Example: seven days of 1,000,000 micros and 1,300,000 yesterday give an average of
        // 1,000,000 and a change of 30; with a rule at 25 this fires "Earnings up 30.0 %".
        const double change = (last - average) / average * 100.0;
        // Strictly greater, and in either direction, since the absolute value is compared.
        if (!(std::abs(change) > rule.percent))
            return std::nullopt;
        const QString amount = QString::number(std::abs(change), 'f', 1) + QStringLiteral(" %");
        firing.title = change > 0 ? QStringLiteral("Earnings up %1").arg(amount)
                                  : QStringLiteral("Earnings down %1").arg(amount);
        firing.body = QStringLiteral("Yesterday's earnings were %1, against an average of %2 over the 7 days before.")
                          .arg(alertDollars(last), alertDollars(average));
        return firing;
    }
    // PayoutReached and ZeroEarningsUnit have already returned above, so only a kind outside the
    // named ones reaches this.
    default:
        return std::nullopt;
    }
}

QList<AlertFiring> AlertCheck::run()
{
    auto &preferences = AppPreferences::instance();
    const auto &session = SessionStore::instance();
    Statistics statistics;
    // The rows decoded once for every statistics view, not copied or read again here.
    statistics.report = DashboardResults::columns();
    statistics.adUnits = session.networkAdUnits.get();
    statistics.totalMicros = session.totalAmount.get();
    // The local date decides both "today" in the report and the per-rule day stamp, so the day
    // turns over at local midnight.
    const QDateTime now = Clock::current().now().toLocalTime();
    statistics.today = now.date();
    // The day stamp stored per rule id; a rule whose stamp equals it has already fired today and
    // is skipped.
    const std::string todayText = JsonText::toStd(statistics.today.toString(QStringLiteral("yyyyMMdd")));

    const bool wasReached = preferences.alertPayoutReached.get();
    // A stored value that is not an object is replaced rather than indexed.
    Json fired = preferences.alertsFired.get().is_object() ? preferences.alertsFired.get() : Json::object();
    QList<AlertFiring> firings;
    for (const AlertRule &rule : AlertRule::listFrom(preferences.alertRules.get())) {
        const std::string key = std::to_string(rule.id);
        if (fired.contains(key) && fired[key] == todayText)
            continue;
        // A rule that is not skipped but does not fire keeps its old stamp, so it can still fire
        // later today.
        if (auto firing = evaluate(rule, statistics, wasReached)) {
            fired[key] = todayText;
            firings.append(std::move(*firing));
        }
    }
    // Written on every run, fired or not, so that the next run sees whether the payout was already
    // reached at this one.
    preferences.alertPayoutReached = Payout::payoutProgress(statistics.totalMicros) >= 1.0;
    // With nothing new, neither the day stamps nor the history are rewritten.
    if (firings.isEmpty())
        return firings;
    preferences.alertsFired = fired;
    // New firings go first, then the older entries, so the history stays newest first.
    Json history = Json::array();
    for (const AlertFiring &firing : firings)
        history.push_back(Json{{"at", now.toMSecsSinceEpoch()},
                               {"title", JsonText::toStd(firing.title)},
                               {"text", JsonText::toStd(firing.body)}});
    const Json &older = preferences.alertHistory.get();
    if (older.is_array()) {
        for (const Json &entry : older) {
            // Older entries are appended only until the limit is reached: 3 new firings and 49
            // stored ones keep the 47 newest stored ones.
            if (int(history.size()) >= historyLimit)
                break;
            history.push_back(entry);
        }
    }
    // Covers the case where the new firings alone exceed the limit, dropping the oldest of them.
    while (int(history.size()) > historyLimit)
        history.erase(history.end() - 1);
    preferences.alertHistory = history;
    return firings;
}

/*
 * Three CLI commands over the metrics code. metrics decodes report rows from a JSON file into
 * columns once, runs every aggregator against one reference date and prints each result together
 * with derived figures. format prints one value formatted for a metric. payout fixes the clock at
 * a given local time and prints pay-date and payout results for an income in micros.
 */
#include <QFile>
#include <QRegularExpression>
#include <nlohmann/json.hpp>

#include "cli/CliCommands.h"
#include "common/Clock.h"
#include "common/JsonText.h"
#include "metrics/FourWeekSeriesAggregator.h"
#include "metrics/Figures.h"
#include "metrics/CalendarDay.h"
#include "metrics/PayDate.h"
#include "metrics/PeriodChangesAggregator.h"
#include "metrics/WeekSeriesAggregator.h"
#include "metrics/DayValuesAggregator.h"
#include "metrics/FixedWindowTotalsAggregator.h"
#include "metrics/MetricFormatter.h"
#include "metrics/MetricsJson.h"
#include "metrics/NumberText.h"
#include "metrics/Payout.h"

namespace Cli {

int metrics(const QStringList &args)
{
    QStringList positional;
    std::optional<QString> adUnit;
    // --ad-unit may appear anywhere among the arguments and every other one is positional; a
    // repeated --ad-unit keeps the last id.
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--ad-unit")) {
            if (i + 1 >= args.size())
                return fail(QStringLiteral("metrics: --ad-unit needs an ad unit id"));
            adUnit = args[++i];
        } else {
            positional.append(args[i]);
        }
    }
    if (positional.size() != 2)
        return fail(QStringLiteral("usage: metrics ROWS.json YYYYMMDD [--ad-unit ID]"));
    const QString &path = positional[0];
    const QString &reference = positional[1];
    // The date is only validated here; the aggregators get the original text and read it
    // themselves.
    if (!CalendarDay::fromText(JsonText::toStd(reference)))
        return fail(QStringLiteral("metrics: the reference date must be a date as YYYYMMDD: ") + reference);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("metrics: cannot read %1: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    // Non-throwing parse over the exact byte range, so no terminating NUL is relied on.
    Json rows = Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    if (rows.is_discarded())
        return fail(QStringLiteral("metrics: %1 is not valid JSON").arg(path));
    if (!rows.is_array())
        return fail(QStringLiteral("metrics: %1 must hold a JSON array of report rows").arg(path));

    // The rows are decoded once and the same columns go to all five aggregators.
    const auto columns = ReportColumns::decode(rows);
    const FourWeekSeries agg = FourWeekSeriesAggregator(columns).getMetrics(reference);
    const WeekSeries low = WeekSeriesAggregator(columns).getMetrics(reference);
    const FixedWindowTotals top = FixedWindowTotalsAggregator(columns).getMetrics(reference);
    const DayValues middle = DayValuesAggregator(columns).getMetrics(reference);
    PeriodChangesAggregator chartAggregator(columns);
    const PeriodChanges wholeChart = chartAggregator.getMetrics(reference);
    // Only the chart honours --ad-unit; the figures always take the whole-report chart, so
    // filtering never changes them.
    const PeriodChanges chart = adUnit ? chartAggregator.getMetrics(reference, adUnit) : wholeChart;

    Json out = Json::object();
    out["adMetrics"] = MetricsJson::of(agg);
    out["low"] = MetricsJson::of(low);
    out["top"] = MetricsJson::of(top);
    out["middle"] = MetricsJson::of(middle);
    out["chart"] = MetricsJson::of(chart);
    out["figures"] = MetricsJson::of(Figures::compute(agg, top, middle, wholeChart, low));
    printJson(out);
    return 0;
}

int format(const QStringList &args)
{
    if (args.size() != 2)
        return fail(QStringLiteral("usage: format METRIC VALUETEXT"));
    Json out = Json::object();
    // The formatter is built from the value text and then asked for that value formatted as the
    // named metric.
    out["text"] = JsonText::toStd(MetricFormatter(args[1]).getFormattedValue(args[0]));
    printJson(out);
    return 0;
}

int payout(const QStringList &args)
{
    std::optional<QString> nowText;
    qint64 income = 0;
    // Options must come as a flag with its value; an unknown word, or a flag at the end with no
    // value, falls through to usage.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == QLatin1String("--now") && hasValue) {
            nowText = args[++i];
        } else if (args[i] == QLatin1String("--income") && hasValue) {
            const auto micros = NumberText::parseInteger(JsonText::toStd(args[++i]));
            if (!micros)
                return fail(QStringLiteral("payout: --income must be a whole number of micros: ") + args[i]);
            // Without --income the income stays 0.
            income = *micros;
        } else {
            return fail(QStringLiteral("usage: payout --now YYYY-MM-DDTHH:MM:SS [--income MICROS]"));
        }
    }
    if (!nowText)
        return fail(QStringLiteral("usage: payout --now YYYY-MM-DDTHH:MM:SS [--income MICROS]"));
    // Both checks must pass: the pattern fixes the field widths, and isValid rejects impossible
    // values such as month 13.
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}$"));
    const QDateTime now = QDateTime::fromString(*nowText, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (!shape.match(*nowText).hasMatch() || !now.isValid())
        return fail(QStringLiteral("payout: --now must be a local time as YYYY-MM-DDTHH:MM:SS: ") + *nowText);

    // The manual clock is installed for as long as scoped lives, so PayDate and Payout read this
    // time instead of the system clock; clock is declared first, so it outlives the scope guard.
    ManualClock clock(now);
    ScopedClock scoped(clock);
    Json out = Json::object();
    out["daysLeft"] = PayDate::calculateDaysLeft();
    out["percentLeft"] = PayDate::calculatePercentLeft();
    out["income"] = JsonText::toStd(Payout::calculateResultAsString(income));
    out["progress"] = Payout::payoutProgress(income);
    printJson(out);
    return 0;
}

} // namespace Cli

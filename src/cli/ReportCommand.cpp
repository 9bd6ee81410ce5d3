/*
 * Implements report csv. It parses the options, loads report rows from a JSON file, settles a day
 * range and writes CSV straight to stdout: either the raw rows or a breakdown grouped by ad unit
 * or by day. Without --from and --to, the range comes from the report's own dates.
 */
#include <QFile>
#include <cstdio>
#include <nlohmann/json.hpp>
#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

#include "cli/CliCommands.h"
#include "metrics/Breakdown.h"
#include "metrics/ReportColumns.h"
#include "metrics/ReportCsv.h"
#include "metrics/ReportPeriod.h"

namespace Cli {

namespace {

const QString reportUsage =
    QStringLiteral("usage: report csv ROWS.json [--by ad-unit|day] [--from D --to D] [--raw]");

} // namespace

int report(const QStringList &args)
{
    if (args.isEmpty() || args.first() != QLatin1String("csv"))
        return fail(reportUsage);
    QStringList positional;
    BreakdownGrouping grouping = BreakdownGrouping::AdUnit;
    std::optional<QString> fromText, toText;
    bool raw = false;
    // Parsing starts after "csv"; any word starting with "--" that is not matched, including --by
    // with no value after it, is a usage error.
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--by") && hasValue) {
            const QString by = args[++i];
            if (by == QLatin1String("ad-unit"))
                grouping = BreakdownGrouping::AdUnit;
            else if (by == QLatin1String("day"))
                grouping = BreakdownGrouping::Day;
            else
                return fail(QStringLiteral("report csv: --by takes ad-unit or day: ") + by);
        } else if (a == QLatin1String("--from") && hasValue) {
            fromText = args[++i];
        } else if (a == QLatin1String("--to") && hasValue) {
            toText = args[++i];
        } else if (a == QLatin1String("--raw")) {
            raw = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            return fail(reportUsage);
        } else {
            positional.append(a);
        }
    }
    // Exactly one path is needed, and --from and --to must come together or not at all.
    if (positional.size() != 1 || fromText.has_value() != toText.has_value())
        return fail(reportUsage);

    std::optional<DayRange> range;
    if (fromText) {
        const auto from = dayFromText(*fromText);
        const auto to = dayFromText(*toText);
        if (!from || !to)
            return fail(QStringLiteral("report csv: --from and --to must be dates as YYYYMMDD or YYYY-MM-DD: %1 %2")
                            .arg(*fromText, *toText));
        // The length is checked against maxRangeDays before the file is read, so an oversized
        // request fails early.
        range = DayRange::between(*from, *to);
        if (range->length() > maxRangeDays)
            return fail(QStringLiteral("report csv: the range is longer than %1 days").arg(maxRangeDays));
    }

    const QString &path = positional.first();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("report csv: cannot read %1: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    const Json rows = Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    if (rows.is_discarded())
        return fail(QStringLiteral("report csv: %1 is not valid JSON").arg(path));
    if (!rows.is_array())
        return fail(QStringLiteral("report csv: %1 must hold a JSON array of report rows").arg(path));

    const auto columns = ReportColumns::decode(rows);
    if (!range) {
        // The last 28 days of the report itself.
        const auto last = columns->lastDay();
        if (!last)
            return fail(QStringLiteral("report csv: %1 holds no dated row; give --from and --to").arg(path), 1);
        // Both ends are inclusive, e.g. a last day d gives d-27 through d, 28 days.
        range = DayRange{*last - 27, *last};
    }
    // --raw ignores --by, since grouping only shapes the breakdown.
    const QByteArray csv = raw ? rowsCsv(*columns, *range)
                               : breakdownCsv(computeBreakdown(*columns, grouping, *range), grouping, *range);
#ifdef Q_OS_WIN
    _setmode(_fileno(stdout), _O_BINARY); // CRLF as written, not doubled
#endif
    // The bytes go out unchanged, not through printJson, because the output is CSV rather than
    // JSON.
    std::fwrite(csv.constData(), 1, size_t(csv.size()), stdout);
    std::fflush(stdout);
    return 0;
}

} // namespace Cli

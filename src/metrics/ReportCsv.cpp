/*
 * Writes the report as CSV bytes. breakdownCsv writes a header, then one line per breakdown row
 * and a final totals line, with value, previous value and percent change for each measure. rowsCsv
 * writes one line per raw row whose day lies in the range. Earnings go through an exact
 * whole-micros path where possible, counts are written as integers, and every text cell passes
 * through csvField. Each line joins its cells with commas and ends with CRLF.
 */
#include "metrics/ReportCsv.h"

#include <cmath>
#include <cstdio>

#include "metrics/NumberText.h"

namespace {

constexpr double csvMicrosPerDollar = 1000000;

QByteArray csvNumber(double value)
{
    return QByteArray::fromStdString(NumberText::shortest(value));
}

// Dollars with six decimals, exact for whole micros.
QByteArray csvDollars(double micros)
{
    // Below 9e15 a whole double is exact and fits a long long. 1234567 micros gives "1.234567";
    // -500 gives "-0.000500".
    if (std::trunc(micros) == micros && std::fabs(micros) < 9e15) {
        const long long whole = std::llround(micros);
        // The magnitude is taken in unsigned arithmetic, so the sign is written separately before
        // the digits.
        const unsigned long long magnitude = whole < 0 ? 0ull - (unsigned long long)whole : (unsigned long long)whole;
        char buf[48];
        std::snprintf(buf, sizeof buf, "%s%llu.%06llu", whole < 0 ? "-" : "", magnitude / 1000000, magnitude % 1000000);
        return buf;
    }
    // Micros with a fraction, or beyond the exact range, fall back to six fixed decimals of
    // dollars.
    return QByteArray::fromStdString(NumberText::fixed(micros / csvMicrosPerDollar, 6));
}

// A count read as a number: whole counts as integers, anything else as its shortest text.
QByteArray csvCount(double value)
{
    // 42.0 gives "42", while 2.5 gets its shortest number text.
    if (std::trunc(value) == value && std::fabs(value) < 9e15)
        return QByteArray::number(qint64(value));
    return csvNumber(value);
}

QByteArray csvOptional(std::optional<double> value, double scale = 1)
{
    // A value that is absent gives an empty cell.
    return value ? csvNumber(*value / scale) : QByteArray();
}

QByteArray csvPercent(std::optional<double> percent)
{
    return percent ? QByteArray::fromStdString(NumberText::fixed(*percent, 2)) : QByteArray();
}

struct CsvMeasure
{
    const char *name;
    BreakdownMeasure measure;
};

const CsvMeasure csvMeasures[] = {
    {"earnings_usd", BreakdownMeasure::Earnings},
    {"impressions", BreakdownMeasure::Impressions},
    {"clicks", BreakdownMeasure::Clicks},
    {"matched_requests", BreakdownMeasure::MatchedRequests},
    {"show_rate", BreakdownMeasure::ShowRate},
    {"ecpm_usd", BreakdownMeasure::Ecpm},
    {"ctr", BreakdownMeasure::Ctr},
};

QByteArray csvMeasureCell(BreakdownMeasure measure, const MeasureTotals &t)
{
    // Earnings turn from micros into dollars, and the three counts are written with
    // QByteArray::number. eCPM and earnings per click are scaled from micros to dollars, while
    // show rate and CTR drop through to the unscaled value.
    switch (measure) {
    case BreakdownMeasure::Earnings:
        return csvDollars(t.earnings);
    case BreakdownMeasure::Impressions:
        return QByteArray::number(t.impressions);
    case BreakdownMeasure::Clicks:
        return QByteArray::number(t.clicks);
    case BreakdownMeasure::MatchedRequests:
        return QByteArray::number(t.matchedRequests);
    case BreakdownMeasure::Ecpm:
    case BreakdownMeasure::EarningsPerClick:
        return csvOptional(t.value(measure), csvMicrosPerDollar);
    case BreakdownMeasure::ShowRate:
    case BreakdownMeasure::Ctr:
        break;
    }
    return csvOptional(t.value(measure));
}

void appendCsvLine(QByteArray &out, const QList<QByteArray> &cells)
{
    out += cells.join(',');
    out += "\r\n";
}

} // namespace

QByteArray csvField(QStringView text)
{
    QString cell = text.toString();
    // A spreadsheet runs a cell that starts like a formula: keep user text inert.
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    if (!cell.isEmpty() && formulaStarts.contains(cell.front()))
        cell.prepend(QLatin1Char('\''));
    QByteArray bytes = cell.toUtf8();
    // Quoting comes after the formula guard, so the added quote sits inside the quoted field. The
    // text he said "hi" becomes "he said ""hi""" with its outer quotes.
    if (bytes.contains(',') || bytes.contains('"') || bytes.contains('\r') || bytes.contains('\n')) {
        bytes.replace("\"", "\"\"");
        bytes = '"' + bytes + '"';
    }
    return bytes;
}

QByteArray breakdownCsv(const BreakdownTable &table, BreakdownGrouping grouping, DayRange range)
{
    Q_UNUSED(range);
    QByteArray out;
    QList<QByteArray> header;
    switch (grouping) {
    case BreakdownGrouping::AdUnit:
        header << "ad_unit" << "name";
        break;
    case BreakdownGrouping::Application:
        header << "application" << "name";
        break;
    case BreakdownGrouping::Day:
        header << "date";
        break;
    }
    // Day grouping has no name column, so the lines skip the label to stay aligned with the
    // header.
    const bool named = grouping != BreakdownGrouping::Day;
    for (const CsvMeasure &m : csvMeasures)
        header << m.name << QByteArray(m.name) + "_previous" << QByteArray(m.name) + "_change_pct";
    appendCsvLine(out, header);

    const auto line = [&](const BreakdownRow &row, const QString &key, const QString &label) {
        QList<QByteArray> cells;
        cells << csvField(key);
        if (named)
            cells << csvField(label);
        for (const CsvMeasure &m : csvMeasures)
            cells << csvMeasureCell(m.measure, row.current) << csvMeasureCell(m.measure, row.previous)
                  << csvPercent(row.percentChange(m.measure));
        appendCsvLine(out, cells);
    };
    for (const BreakdownRow &row : table.rows)
        line(row, row.key, row.label);
    // The totals line comes last, with key "Total" and an empty name.
    line(table.totals, QStringLiteral("Total"), QString());
    return out;
}

QByteArray rowsCsv(const ReportColumns &columns, DayRange range)
{
    QByteArray out;
    appendCsvLine(out, {"date", "ad_unit", "earnings_usd", "impressions", "clicks", "matched_requests", "show_rate"});
    // Only rows with a readable day in the range are written; rows without a day never appear.
    columns.forEachRowIn(range.first, range.last, [&](size_t i) {
        const int unit = columns.unit(i);
        // A row without an ad unit leaves that cell empty.
        appendCsvLine(out, {isoDayText(columns.day(i)).toLatin1(),
                         unit == ReportColumns::noUnit ? QByteArray() : csvField(columns.unitId(unit)),
                         csvDollars(columns.value(ReportReading::Earnings, i)), csvCount(columns.value(ReportReading::Impressions, i)),
                         csvCount(columns.value(ReportReading::Clicks, i)), csvCount(columns.value(ReportReading::MatchedRequests, i)),
                         csvNumber(columns.value(ReportReading::ShowRate, i))});
    });
    return out;
}

QString csvFileName(CsvKind kind, DayRange range)
{
    const QString what = kind == CsvKind::Rows ? QStringLiteral("rows") : QStringLiteral("breakdown");
    return QStringLiteral("quillet-%1-%2_%3.csv").arg(what, isoDayText(range.first), isoDayText(range.last));
}

#pragma once
// CSV of the report (RFC 4180: comma separated, fields with a comma, a quote or a line break
// quoted, CRLF line ends, UTF-8, a header row). Numbers are machine-readable: earnings and
// eCPM in dollars with a point, counts as integers, rates as fractions with a point, dates as
// "2026-12-16". A text cell that a spreadsheet would run as a formula (starting with = + - @,
// a tab or a carriage return) is written with a leading single quote.
//
//   QByteArray breakdownCsv(const BreakdownTable &, BreakdownGrouping, DayRange);
//   QByteArray rowsCsv(const ReportColumns &, DayRange);
//   enum class CsvKind { Breakdown, Rows };
//   QString csvFileName(CsvKind, DayRange);  // "quillet-breakdown-2026-11-19_2026-12-16.csv"
//   QByteArray csvField(QStringView text);   // one text cell, quoted and guarded as needed
//
// Breakdown columns: the key ("ad_unit" with "name", "date", or "application"), then for each
// of earnings_usd, impressions, clicks, matched_requests, show_rate, ecpm_usd, ctr the value,
// "<name>_previous" and "<name>_change_pct" (the dashboard's percent change); the totals row
// last, its key cell "Total". An empty cell is a derived value without a denominator.
// Raw rows: date, ad_unit, earnings_usd, impressions, clicks, matched_requests, show_rate.
#include <QByteArray>
#include <QString>
#include <QStringView>

#include "metrics/Breakdown.h"
#include "metrics/ReportColumns.h"
#include "metrics/ReportPeriod.h"

enum class CsvKind { Breakdown, Rows };

QByteArray breakdownCsv(const BreakdownTable &table, BreakdownGrouping grouping, DayRange range);
QByteArray rowsCsv(const ReportColumns &columns, DayRange range);
QString csvFileName(CsvKind kind, DayRange range);
QByteArray csvField(QStringView text);

#pragma once
// The breakdown table: the report's measures by ad unit, by day or by application over a day
// range, each row also over the range just before it, and a totals row. Sums are taken in list
// order as the dashboard takes them, so a range's totals equal the dashboard's window totals.
// Earnings stay in micros; counts are the sums rounded to whole numbers; the show rate of several
// rows is their mean, an unreadable value counting 0 and still counting in the divisor (as the
// dashboard's windows do).
//
//   enum class BreakdownGrouping { AdUnit, Day, Application };
//   enum class BreakdownMeasure { Earnings, Impressions, Clicks, MatchedRequests, ShowRate,
//                                 Ecpm, Ctr, EarningsPerClick };
//   struct MeasureTotals { double earnings; qint64 impressions, clicks, matchedRequests;
//                          double showRateSum; qint64 rowCount; double showRate() const;
//                          std::optional<double> ecpm(), ctr(), earningsPerClick() const;
//                          std::optional<double> value(BreakdownMeasure) const; };
//   struct BreakdownRow { QString key; QString label; MeasureTotals current, previous;
//                         Change change(BreakdownMeasure) const;        // as the dashboard's
//                         std::optional<double> percentChange(BreakdownMeasure) const; };
//   struct BreakdownTable { std::vector<BreakdownRow> rows; BreakdownRow totals;
//                           BreakdownGrouping grouping; DayRange range; };
//   BreakdownTable computeBreakdown(const ReportColumns &, BreakdownGrouping, DayRange,
//                                   const QHash<QString, QString> &adUnitToApplication = {},
//                                   const QHash<QString, QString> &adUnitNames = {});
//   QString breakdownMeasureName(BreakdownMeasure);  // "Earnings", "eCPM", "CTR", ...
//   QString measureText(BreakdownMeasure, std::optional<double>);  // the formatter's texts
//
// Rows: by ad unit, every unit with rows in either range and every named unit, by current
// earnings (highest first, then key); rows without an ad unit under the key "" ("No ad unit").
// By day: one row per day of the range, oldest first, key and label "2026-12-16"; its previous
// is the day one range-length earlier. By application: the units' application names (a unit
// without one stands under its own id, labelled with its name when known).
#include <QHash>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

#include "metrics/Change.h"
#include "metrics/ReportColumns.h"
#include "metrics/ReportPeriod.h"

enum class BreakdownGrouping { AdUnit, Day, Application };

enum class BreakdownMeasure { Earnings, Impressions, Clicks, MatchedRequests, ShowRate, Ecpm, Ctr, EarningsPerClick };

struct MeasureTotals
{
    double earnings = 0; // micros
    qint64 impressions = 0;
    qint64 clicks = 0;
    qint64 matchedRequests = 0;
    double showRateSum = 0;
    qint64 rowCount = 0;

    // Mean show rate of the rows (0 without rows).
    double showRate() const { return rowCount == 0 ? 0.0 : showRateSum / double(rowCount); }
    std::optional<double> ecpm() const;
    std::optional<double> ctr() const;
    std::optional<double> earningsPerClick() const;
    // Nothing only for a derived measure with a zero denominator.
    std::optional<double> value(BreakdownMeasure measure) const;
};

struct BreakdownRow
{
    QString key;
    QString label;
    MeasureTotals current;
    MeasureTotals previous;

    // The dashboard's change pair of the measure; "..." when either side has no value.
    Change change(BreakdownMeasure measure) const;
    // The percent of that pair as a number (0 when the previous value is 0, as the pair says).
    std::optional<double> percentChange(BreakdownMeasure measure) const;
};

struct BreakdownTable
{
    std::vector<BreakdownRow> rows;
    BreakdownRow totals;
    BreakdownGrouping grouping = BreakdownGrouping::AdUnit;
    DayRange range;
};

BreakdownTable computeBreakdown(const ReportColumns &columns, BreakdownGrouping grouping, DayRange range,
                                const QHash<QString, QString> &adUnitToApplication = {},
                                const QHash<QString, QString> &adUnitNames = {});

QString breakdownMeasureName(BreakdownMeasure measure);
// Earnings, eCPM and earnings per click as dollars, counts with "k", show rate and CTR as
// percentages, "—" for nothing.
QString measureText(BreakdownMeasure measure, std::optional<double> value);

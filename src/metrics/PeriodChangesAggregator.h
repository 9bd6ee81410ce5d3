#pragma once
// Period comparisons as change pairs, for the whole application or for one ad unit.
// The first call for a reference date totals every window, for the whole application and for
// every ad unit at once, in one pass: a list of units costs one pass, not one per unit.
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Json.h"
#include "metrics/Change.h"
#include "metrics/PeriodChanges.h"
#include "metrics/ReportColumns.h"
#include "metrics/WindowTotals.h"

class PeriodChangesAggregator
{
public:
    using Rows = std::vector<const Json *>;

    explicit PeriodChangesAggregator(const Json &rows);
    explicit PeriodChangesAggregator(std::shared_ptr<const ReportColumns> columns);
    ~PeriodChangesAggregator();

    PeriodChanges getMetrics(const QString &referenceDate, const std::optional<QString> &adUnit = std::nullopt);

    // name: "Earnings", "Clicks", "Impressions", "MatchedRequests" (sums) or "ShowRate" (mean).
    static Change calculateMetricChange(const Rows &current, const Rows &previous, const QString &name);
    // The latest two rows of all rows (newest DATE first, stable), whatever ad unit is asked for.
    Change compareDates(std::string_view column) const;
    // Integer readings of two values: their difference and percent change.
    static Change compareMetric(std::string_view column, const Json *first, const Json *second);
    // The same pair of two integer readings.
    static Change compareIntegers(qint64 first, qint64 second);

    // The pair of two totals: c - p as the shortest number text and the percent change.
    static Change changeOf(double current, double previous);

private:
    enum Window { Current7, Previous7, Current28, Previous28, Yesterday, SameDayLastWeek, WindowCount };
    using Windows = std::array<WindowTotals, WindowCount>;

    void totalFor(const std::string &referenceText);
    PeriodChanges pairsOf(const Windows &windows);

    std::shared_ptr<const ReportColumns> m_columns;
    std::optional<std::string> m_reference;
    bool m_totalled = false;
    Windows m_whole{};
    std::vector<Windows> m_units; // by unit index of the columns
    std::unique_ptr<std::array<Change, 5>> m_latest;
};

/*
 * Builds a breakdown table from report columns. Rows are summed per day, ad unit or application
 * over a day range and over the range before it, then turned into MeasureTotals. Their raw and
 * derived measures feed the change figures and the display texts. computeBreakdown visits only
 * rows from the previous range's first day to the current range's last, adding each one to its
 * group and to a Total row. Day grouping keeps the groups in date order; the other groupings sort
 * them by current earnings.
 */
#include "metrics/Breakdown.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "metrics/DerivedMetrics.h"
#include "metrics/MetricFormatter.h"
#include "metrics/NumberText.h"
#include "metrics/PeriodChangesAggregator.h"

namespace {

using BreakdownReading = ReportReading;

// Sums of one group over one range, in list order.
struct GroupSums
{
    // One sum per measure, indexed by the ReportReading measure numbers and zeroed, so a group
    // without rows totals zero.
    double sums[BreakdownReading::MeasureCount] = {};
    qint64 rows = 0;

    // Adds row i's value for every measure and counts the row, so rows counts report rows, not
    // days.
    void add(const ReportColumns &c, size_t i)
    {
        for (int m = 0; m < BreakdownReading::MeasureCount; ++m)
            sums[m] += c.value(m, i);
        ++rows;
    }
};

// Rounds a summed count to an integer; NaN or infinity gives 0.
qint64 wholeCount(double sum)
{
    if (!std::isfinite(sum))
        return 0;
    // Clamping just inside the qint64 range keeps llround from overflowing; for example, a sum of
    // 1e19 becomes 9200000000000000000.
    constexpr double limit = 9.2e18;
    return qint64(std::llround(std::clamp(sum, -limit, limit)));
}

// Earnings and the show-rate sum stay fractional, while the three counts are rounded. rowCount
// travels with showRateSum.
MeasureTotals totalsOf(const GroupSums &g)
{
    MeasureTotals t;
    t.earnings = g.sums[BreakdownReading::Earnings];
    t.impressions = wholeCount(g.sums[BreakdownReading::Impressions]);
    t.clicks = wholeCount(g.sums[BreakdownReading::Clicks]);
    t.matchedRequests = wholeCount(g.sums[BreakdownReading::MatchedRequests]);
    t.showRateSum = g.sums[BreakdownReading::ShowRate];
    t.rowCount = g.rows;
    return t;
}

// key finds the group and breaks ties in sorting; label is the text shown.
struct BreakdownGroup
{
    QString key;
    QString label;
    GroupSums current;
    GroupSums previous;
};

BreakdownRow rowOf(const BreakdownGroup &g)
{
    return {g.key, g.label, totalsOf(g.current), totalsOf(g.previous)};
}

QString noUnitLabel()
{
    return QStringLiteral("No ad unit");
}

// The shortest decimal text of value, as the QString that the MetricFormatter helpers take.
QString shortestQText(double value)
{
    return QString::fromStdString(NumberText::shortest(value));
}

} // namespace

// Each ratio goes through DerivedMetrics, with the counts turned back into doubles.
std::optional<double> MeasureTotals::ecpm() const
{
    return DerivedMetrics::ecpm(earnings, double(impressions));
}

std::optional<double> MeasureTotals::ctr() const
{
    return DerivedMetrics::ctr(double(clicks), double(impressions));
}

std::optional<double> MeasureTotals::earningsPerClick() const
{
    return DerivedMetrics::earningsPerClick(earnings, double(clicks));
}

// Earnings and the three counts always give a value; the show rate and the ratios depend on their
// derivation.
std::optional<double> MeasureTotals::value(BreakdownMeasure measure) const
{
    switch (measure) {
    case BreakdownMeasure::Earnings:
        return earnings;
    case BreakdownMeasure::Impressions:
        return double(impressions);
    case BreakdownMeasure::Clicks:
        return double(clicks);
    case BreakdownMeasure::MatchedRequests:
        return double(matchedRequests);
    case BreakdownMeasure::ShowRate:
        return showRate();
    case BreakdownMeasure::Ecpm:
        return ecpm();
    case BreakdownMeasure::Ctr:
        return ctr();
    case BreakdownMeasure::EarningsPerClick:
        return earningsPerClick();
    }
    // Reached only for a value outside the enum's named cases.
    return std::nullopt;
}

Change BreakdownRow::change(BreakdownMeasure measure) const
{
    const auto c = current.value(measure);
    const auto p = previous.value(measure);
    // When either period lacks a value, the change shows as "..." instead of a number.
    if (!c || !p)
        return {QStringLiteral("...")};
    return PeriodChangesAggregator::changeOf(*c, *p);
}

std::optional<double> BreakdownRow::percentChange(BreakdownMeasure measure) const
{
    const auto c = current.value(measure);
    const auto p = previous.value(measure);
    if (!c || !p)
        return std::nullopt;
    // A previous value of 0 gives 0 rather than a division by zero. For example, current 150 and
    // previous 120 give (150 - 120) / 120 * 100 = 25.
    return *p != 0 ? (*c - *p) / *p * 100 : 0.0;
}

BreakdownTable computeBreakdown(const ReportColumns &columns, BreakdownGrouping grouping, DayRange range,
                                const QHash<QString, QString> &adUnitToApplication,
                                const QHash<QString, QString> &adUnitNames)
{
    BreakdownTable table;
    table.grouping = grouping;
    table.range = range;
    // An empty or reversed range returns a table with no rows and default totals.
    if (range.length() <= 0)
        return table;
    // The range compared against; only days from its first day through range.last are visited
    // below.
    const DayRange before = range.previous();
    BreakdownGroup totals{QStringLiteral("Total"), QStringLiteral("Total"), {}, {}};
    std::vector<BreakdownGroup> groups;

    // One group per day of the current range, labelled with its ISO date. A row from the previous
    // range goes to the group at the same offset from before.first.
    if (grouping == BreakdownGrouping::Day) {
        groups.resize(size_t(range.length()));
        for (size_t k = 0; k < groups.size(); ++k)
            groups[k].key = groups[k].label = isoDayText(range.first + int(k));
        columns.forEachRowIn(before.first, range.last, [&](size_t i) {
            const int day = columns.day(i);
            const bool now = day >= range.first;
            // For example, with before at days 72..99 and range at days 100..127, a row on day 75
            // adds to the previous sums of group 3.
            BreakdownGroup &g = groups[size_t(now ? day - range.first : day - before.first)];
            (now ? g.current : g.previous).add(columns, i);
            (now ? totals.current : totals.previous).add(columns, i);
        });
    } else {
        // Each ad unit of the report goes to one group, made when its first row in either range
        // comes (or up front for a named unit, which shows even without rows).
        QHash<QString, size_t> groupOfKey;
        // Finds or makes the group for a unit. The key is the unit id, or empty for rows without a
        // unit. Under Application grouping, a unit with a known application takes the application
        // as key and label, so all its units merge.
        const auto groupFor = [&](const QString &unitId, bool noUnit) -> size_t {
            QString key = noUnit ? QString() : unitId;
            // A unit missing from adUnitNames is labelled by its id.
            QString label = noUnit ? noUnitLabel() : adUnitNames.value(unitId, unitId);
            if (grouping == BreakdownGrouping::Application && !noUnit) {
                const QString application = adUnitToApplication.value(unitId);
                if (!application.isEmpty())
                    key = label = application;
            }
            const auto it = groupOfKey.constFind(key);
            if (it != groupOfKey.constEnd())
                return *it;
            groups.push_back({key, label, {}, {}});
            groupOfKey.insert(key, groups.size() - 1);
            return groups.size() - 1;
        };
        // Every named unit gets a group before any row is read, so it shows even with zero sums.
        for (auto it = adUnitNames.constBegin(); it != adUnitNames.constEnd(); ++it)
            groupFor(it.key(), false);
        // Caches the group index per unit number, so groupFor runs once per unit; size_t(-1) marks
        // a unit not yet seen.
        std::vector<size_t> groupOfUnit(columns.unitIds().size(), size_t(-1));
        size_t groupOfNoUnit = size_t(-1);
        columns.forEachRowIn(before.first, range.last, [&](size_t i) {
            const int unit = columns.unit(i);
            // All rows without a unit share one cached slot and one group with the empty key.
            size_t &slot = unit == ReportColumns::noUnit ? groupOfNoUnit : groupOfUnit[size_t(unit)];
            if (slot == size_t(-1))
                slot = groupFor(columns.unitId(unit), unit == ReportColumns::noUnit);
            // Current or previous is decided by the row's day alone, since forEachRowIn already
            // limits days to before.first..range.last.
            const bool now = columns.day(i) >= range.first;
            BreakdownGroup &g = groups[slot];
            (now ? g.current : g.previous).add(columns, i);
            (now ? totals.current : totals.previous).add(columns, i);
        });
        // Highest current earnings come first, and ties fall back to key order, so the result does
        // not depend on the order the groups were made.
        std::sort(groups.begin(), groups.end(), [](const BreakdownGroup &a, const BreakdownGroup &b) {
            const double ea = a.current.sums[BreakdownReading::Earnings], eb = b.current.sums[BreakdownReading::Earnings];
            if (ea != eb)
                return ea > eb;
            return a.key < b.key;
        });
    }

    table.rows.reserve(groups.size());
    for (const BreakdownGroup &g : groups)
        table.rows.push_back(rowOf(g));
    // The totals are summed from the same rows as the groups, not by adding the finished rows.
    table.totals = rowOf(totals);
    return table;
}

QString breakdownMeasureName(BreakdownMeasure measure)
{
    switch (measure) {
    case BreakdownMeasure::Earnings:
        return QStringLiteral("Earnings");
    case BreakdownMeasure::Impressions:
        return QStringLiteral("Impressions");
    case BreakdownMeasure::Clicks:
        return QStringLiteral("Clicks");
    case BreakdownMeasure::MatchedRequests:
        return QStringLiteral("Matched requests");
    case BreakdownMeasure::ShowRate:
        return QStringLiteral("Show rate");
    case BreakdownMeasure::Ecpm:
        return QStringLiteral("eCPM");
    case BreakdownMeasure::Ctr:
        return QStringLiteral("CTR");
    case BreakdownMeasure::EarningsPerClick:
        // EarningsPerClick, and any value outside the named cases, falls through to the name after
        // the switch.
        break;
    }
    return QStringLiteral("Earnings per click");
}

QString measureText(BreakdownMeasure measure, std::optional<double> value)
{
    // A missing value shows as DerivedMetrics::noValueText() for every measure.
    if (!value)
        return DerivedMetrics::noValueText();
    switch (measure) {
    case BreakdownMeasure::Earnings:
    case BreakdownMeasure::Ecpm:
    case BreakdownMeasure::EarningsPerClick:
        // The three money measures are formatted from the shortest decimal text of the value.
        return MetricFormatter::_formatEarnings(shortestQText(*value));
    case BreakdownMeasure::Impressions:
    case BreakdownMeasure::MatchedRequests:
        return MetricFormatter::_formatWithK(shortestQText(*value));
    case BreakdownMeasure::Clicks:
        // Clicks are shown with no decimals and no K scaling, unlike impressions and matched
        // requests.
        return QString::fromStdString(NumberText::fixed(*value, 0));
    case BreakdownMeasure::ShowRate:
    case BreakdownMeasure::Ctr:
        break;
    }
    // Show rate, CTR and any value outside the named cases use the show-rate format.
    return MetricFormatter::_formatShowRate(shortestQText(*value));
}

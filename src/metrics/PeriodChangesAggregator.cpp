/*
 * Turns decoded report columns into change pairs, each a difference text and a percent text, for
 * four period comparisons. getMetrics keeps totals for one reference date. On a new date it clears
 * them, and totalFor makes a single pass over the rows of the last 56 days. That pass adds each
 * row's measures into every window it falls in, both for the whole report and for the row's ad
 * unit. pairsOf then reduces each current and previous window to a pair. The "today" pairs come
 * from the two latest rows instead, worked out once per aggregator in m_latest. The static helpers
 * build the same pairs from row lists or from two integers.
 */
#include "metrics/PeriodChangesAggregator.h"

#include <nlohmann/json.hpp>

#include "common/JsonText.h"
#include "metrics/CalendarDay.h"
#include "metrics/NumberText.h"
#include "metrics/ReportReading.h"

namespace {

// The oldest day any window reaches: Previous28 covers days 28 to 55 before the reference.
constexpr int oldestWindowDay = 55;

QString latin1(const std::string &text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QString percentText(double percent)
{
    return latin1(NumberText::fixed(percent, 2)) + QLatin1Char('%');
}

std::string wholeText(bool negative, quint64 magnitude)
{
    const std::string digits = std::to_string(magnitude);
    // Minus is written only for a nonzero magnitude, so no "-0" can appear; negative with
    // magnitude 5 gives "-5".
    return negative && magnitude != 0 ? "-" + digits : digits;
}

} // namespace

PeriodChangesAggregator::PeriodChangesAggregator(const Json &reportRows)
    : PeriodChangesAggregator(ReportColumns::decode(reportRows))
{
}

PeriodChangesAggregator::PeriodChangesAggregator(std::shared_ptr<const ReportColumns> columns)
    : m_columns(std::move(columns))
{
}

PeriodChangesAggregator::~PeriodChangesAggregator() = default;

PeriodChanges PeriodChangesAggregator::getMetrics(const QString &referenceDate,
                                                                    const std::optional<QString> &adUnit)
{
    const std::string referenceText = JsonText::toStd(referenceDate);
    // Totals are cached per reference text. Asking for another ad unit on the same date reuses the
    // totals; a new date discards them so totalFor runs again. m_reference starts empty, so the
    // first call always totals.
    if (m_reference != referenceText) {
        m_reference = referenceText;
        m_totalled = false;
        m_whole = {};
        m_units.clear();
    }
    if (!m_totalled)
        totalFor(referenceText);
    if (!adUnit)
        return pairsOf(m_whole);
    const int unit = m_columns->unitIndex(JsonText::toStd(*adUnit));
    // An ad unit absent from the report gets empty windows. Its "today" pairs still come from
    // m_latest, the latest rows of the whole report.
    return pairsOf(unit == ReportColumns::noUnit ? Windows{} : m_units[size_t(unit)]);
}

void PeriodChangesAggregator::totalFor(const std::string &referenceText)
{
    const ReportColumns &c = *m_columns;
    m_whole = {};
    m_units.assign(c.unitIds().size(), Windows{});
    // A reference text that is no date leaves every total empty, yet still marks the totals as
    // done for that text.
    if (const auto reference = CalendarDay::fromText(referenceText)) {
        // d counts days before the reference, and rows after the reference are never visited. With
        // reference day 1000, a row of day 993 has d = 7 and lands in Previous7, Current28 and
        // SameDayLastWeek.
        c.forEachRowIn(*reference - oldestWindowDay, *reference, [&](size_t i) {
            const int d = *reference - c.day(i);
            double values[ReportReading::MeasureCount];
            for (int m = 0; m < ReportReading::MeasureCount; ++m)
                values[m] = c.value(m, i);
            bool in[WindowCount];
            in[Current7] = d <= 6;
            in[Previous7] = d >= 7 && d <= 13;
            in[Current28] = d <= 27;
            // No upper bound is needed because the walk stops at oldestWindowDay.
            in[Previous28] = d >= 28;
            in[Yesterday] = d == 1;
            in[SameDayLastWeek] = d == 7;
            const int unitIndex = c.unit(i);
            // Rows without an ad unit count only in the whole-report totals.
            Windows *unit = unitIndex == ReportColumns::noUnit ? nullptr : &m_units[size_t(unitIndex)];
            for (int w = 0; w < WindowCount; ++w) {
                if (!in[w])
                    continue;
                m_whole[size_t(w)].add(values);
                if (unit)
                    (*unit)[size_t(w)].add(values);
            }
        });
    }
    m_totalled = true;
}

PeriodChanges PeriodChangesAggregator::pairsOf(const Windows &w)
{
    using R = ReportReading;
    // Built on first use and kept across date changes: it depends only on the columns.
    if (!m_latest) {
        m_latest = std::make_unique<std::array<Change, 5>>();
        for (int m = 0; m < R::MeasureCount; ++m)
            (*m_latest)[size_t(m)] = compareDates(R::measureColumn(m));
    }
    const auto pair = [&](Window current, Window previous, int measure) {
        return changeOf(w[current].reduced(measure), w[previous].reduced(measure));
    };
    PeriodChanges c;
    // The today pairs compare the two latest rows, not windows.
    c.todayEarnings = (*m_latest)[R::Earnings];
    c.todayClicks = (*m_latest)[R::Clicks];
    c.todayImpressions = (*m_latest)[R::Impressions];
    c.todayMatchedRequests = (*m_latest)[R::MatchedRequests];
    c.todayShowRate = (*m_latest)[R::ShowRate];
    c.last7DaysEarnings = pair(Current7, Previous7, R::Earnings);
    c.last7DaysImpressions = pair(Current7, Previous7, R::Impressions);
    c.last7DaysClicks = pair(Current7, Previous7, R::Clicks);
    c.last7DaysMatchedRequests = pair(Current7, Previous7, R::MatchedRequests);
    c.last7DaysShowRate = pair(Current7, Previous7, R::ShowRate);
    c.last28DaysEarnings = pair(Current28, Previous28, R::Earnings);
    c.last28DaysClicks = pair(Current28, Previous28, R::Clicks);
    c.last28DaysImpressions = pair(Current28, Previous28, R::Impressions);
    c.last28DaysMatchedRequests = pair(Current28, Previous28, R::MatchedRequests);
    c.last28DaysShowRate = pair(Current28, Previous28, R::ShowRate);
    // Yesterday (d = 1) is compared with the same weekday a week earlier (d = 7).
    c.yesterdayEarnings = pair(Yesterday, SameDayLastWeek, R::Earnings);
    c.yesterdayClicks = pair(Yesterday, SameDayLastWeek, R::Clicks);
    c.yesterdayImpressions = pair(Yesterday, SameDayLastWeek, R::Impressions);
    c.yesterdayMatchedRequests = pair(Yesterday, SameDayLastWeek, R::MatchedRequests);
    c.yesterdayShowRate = pair(Yesterday, SameDayLastWeek, R::ShowRate);
    return c;
}

Change PeriodChangesAggregator::calculateMetricChange(const Rows &current, const Rows &previous,
                                                                   const QString &name)
{
    static const std::pair<const char *, int> names[] = {{"Earnings", ReportReading::Earnings},
                                                         {"Clicks", ReportReading::Clicks},
                                                         {"Impressions", ReportReading::Impressions},
                                                         {"MatchedRequests", ReportReading::MatchedRequests},
                                                         {"ShowRate", ReportReading::ShowRate}};
    // An unknown name leaves measure at -1, so both sides reduce to 0 and the pair shows no
    // change.
    int measure = -1;
    for (const auto &[text, m] : names)
        if (name == QLatin1String(text))
            measure = m;
    const auto reduce = [&](const Rows &list) {
        WindowTotals totals;
        for (const Json *row : list) {
            // Only the named measure is read from each row; the other measures stay zero.
            double values[ReportReading::MeasureCount] = {};
            if (measure >= 0)
                values[measure] = ReportReading::numeric(*row, ReportReading::measureColumn(measure));
            totals.add(values);
        }
        return measure < 0 ? 0.0 : totals.reduced(measure);
    };
    return changeOf(reduce(current), reduce(previous));
}

Change PeriodChangesAggregator::changeOf(double current, double previous)
{
    // The show-rate difference stays a fraction, like every show-rate value the screens format.
    const double difference = current - previous;
    // A zero previous value gives a percent of 0 instead of a division by zero. Current 150
    // against previous 100 gives difference 50 and percent 50.
    const double percent = previous != 0 ? difference / previous * 100 : 0.0;
    return {latin1(NumberText::shortest(difference)), percentText(percent)};
}

Change PeriodChangesAggregator::compareDates(std::string_view column) const
{
    // The first two rows of a stable newest-first sort, found when the rows were decoded.
    const int measure = ReportReading::measureOf(column);
    // With fewer than two latest rows, only the first text is set, to "...".
    if (m_columns->latestCount() < 2)
        return {QStringLiteral("...")};
    // A column that names no measure compares 0 with 0.
    if (measure < 0)
        return compareIntegers(0, 0);
    return compareIntegers(m_columns->latestInteger(0, measure), m_columns->latestInteger(1, measure));
}

Change PeriodChangesAggregator::compareMetric(std::string_view, const Json *first, const Json *second)
{
    return compareIntegers(ReportReading::integerOf(first), ReportReading::integerOf(second));
}

Change PeriodChangesAggregator::compareIntegers(qint64 a, qint64 b)
{
    // a - b as sign and magnitude: the magnitude always fits 64 unsigned bits, the signed
    // difference may not.
    const bool negative = a < b;
    const quint64 magnitude = negative ? quint64(b) - quint64(a) : quint64(a) - quint64(b);
    const double difference = negative ? -double(magnitude) : double(magnitude);
    // a = 3 and b = 10 give negative true, magnitude 7, difference -7, percent -70 and the text
    // "-7"; b = 0 gives percent 0.
    const double percent = b != 0 ? difference / double(b) * 100 : 0.0;
    return {latin1(wholeText(negative, magnitude)), percentText(percent)};
}

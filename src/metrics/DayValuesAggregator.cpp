/*
 * Collects per-row values of single days from the shared report columns: one measure on one DATE
 * text, or every measure on the reference day, the day before and seven days before. Both paths
 * pick rows with rowsDated, reverse what they gather and give {0} for a day without rows.
 */
#include "metrics/DayValuesAggregator.h"

#include <algorithm>

#include "common/JsonText.h"
#include "metrics/CalendarDay.h"
#include "metrics/ReportReading.h"

// A stable newest-first sort keeps rows of one DATE in list order, so the rows of a day are
// walked in list order and returned reversed: no sort is needed.

namespace {

constexpr int dayCount = 3;

struct DayRows
{
    std::vector<double> values[ReportReading::MeasureCount];
};

} // namespace

std::vector<double> DayValuesAggregator::compareDatesChart(std::string_view column,
                                                                         const QString &day) const
{
    const std::string dayText = JsonText::toStd(day);
    const int measure = ReportReading::measureOf(column);
    std::vector<double> taken;
    // An empty day text matches nothing and falls through to {0}.
    if (!dayText.empty()) {
        for (size_t i : m_columns->rowsDated(dayText))
            taken.push_back(measure < 0 ? 0.0 : m_columns->value(measure, i));
    }
    if (taken.empty())
        return {0.0};
    std::reverse(taken.begin(), taken.end());
    return taken;
}

DayValues DayValuesAggregator::getMetrics(const QString &referenceDate) const
{
    // With an unreadable reference date both earlier days are empty and skipped, while the
    // reference text itself is still matched as it stands.
    const std::string days[dayCount] = {JsonText::toStd(referenceDate), JsonText::toStd(getTheDay(referenceDate, 1)),
                                        JsonText::toStd(getTheDay(referenceDate, 7))};
    DayRows found[dayCount];
    for (int d = 0; d < dayCount; ++d) {
        if (days[d].empty())
            continue;
        for (size_t i : m_columns->rowsDated(days[d])) {
            for (int m = 0; m < ReportReading::MeasureCount; ++m)
                found[d].values[m].push_back(m_columns->value(m, i));
        }
    }
    const auto list = [&](int d, int measure) {
        // The values are moved out, so each day and measure pair may be read only once; a second
        // read would give {0}.
        std::vector<double> v = std::move(found[d].values[measure]);
        if (v.empty())
            return std::vector<double>{0.0};
        std::reverse(v.begin(), v.end());
        return v;
    };
    using R = ReportReading;
    DayValues m;
    m.todayEarnings = list(0, R::Earnings);
    m.todayClicks = list(0, R::Clicks);
    m.todayImpressions = list(0, R::Impressions);
    m.todayMatchedRequests = list(0, R::MatchedRequests);
    m.todayShowRate = list(0, R::ShowRate);
    m.yesterdayEarnings = list(1, R::Earnings);
    m.yesterdayClicks = list(1, R::Clicks);
    m.yesterdayImpressions = list(1, R::Impressions);
    m.yesterdayMatchedRequests = list(1, R::MatchedRequests);
    m.yesterdayShowRate = list(1, R::ShowRate);
    m.lastWeekEarnings = list(2, R::Earnings);
    m.lastWeekClicks = list(2, R::Clicks);
    m.lastWeekImpressions = list(2, R::Impressions);
    m.lastWeekMatchedRequests = list(2, R::MatchedRequests);
    m.lastWeekShowRate = list(2, R::ShowRate);
    return m;
}

QString getTheDay(const QString &day, int n)
{
    const auto parsed = CalendarDay::fromText(JsonText::toStd(day));
    if (!parsed)
        return {};
    // Subtracting n counts back across month and year ends: "20240301" with 1 gives "20240229"; a
    // result outside 0000 to 9999 is also empty.
    return QString::fromStdString(CalendarDay::toText(*parsed - n));
}

/*
 * Decodes the JSON report rows into ReportColumns in one pass. Each row's day, ad unit index and
 * measure values go into parallel vectors, and consecutive rows of one day are grouped into runs.
 * Each new AD_UNIT text gets the next index. Alongside this, the pass keeps just enough candidate
 * rows to know which two rows a stable newest-first sort on the DATE text would put first. It then
 * sorts those few candidates and stores their integer readings, so later comparisons of the latest
 * rows need no JSON.
 */
#include "metrics/ReportColumns.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "metrics/CalendarDay.h"

namespace {

// One of the rows that may be among the two newest, with its DATE text for the sort.
struct LatestCandidate
{
    // Index of the row in the list.
    size_t row;
    // The DATE text: a readable day turned back into text, an odd DATE as written, or empty when
    // DATE is absent.
    std::string text;
};

} // namespace

std::shared_ptr<const ReportColumns> ReportColumns::empty()
{
    // All vectors are empty and latestCount is 0.
    return std::make_shared<const ReportColumns>();
}

std::shared_ptr<const ReportColumns> ReportColumns::decode(const Json &rows)
{
    auto c = std::make_shared<ReportColumns>();
    // A value that is not a list decodes to a report without rows.
    if (!rows.is_array())
        return c;
    const size_t n = rows.size();
    c->m_days.reserve(n);
    c->m_units.reserve(n);
    for (auto &column : c->m_values)
        column.reserve(n);

    // The two newest readable rows (the first of equal days wins), the two greatest texts among
    // DATEs that are no date, and the first two rows without DATE: a stable newest-first sort
    // on the DATE text puts two of these first.
    size_t newest[2] = {size_t(-1), size_t(-1)};
    // Indexes into m_oddDates, not row numbers.
    size_t oddBest[2] = {size_t(-1), size_t(-1)};
    std::vector<size_t> undated;

    std::string scratch;
    for (const Json &row : rows) {
        // The row's index equals the number of rows already pushed.
        const size_t i = c->m_days.size();
        const ReportReading::Fields f = ReportReading::fields(row);

        const std::optional<int> day = ReportReading::dayOf(f.date);
        const int d = day.value_or(noDay);
        c->m_days.push_back(d);
        if (day) {
            if (!c->m_firstDay || d < *c->m_firstDay)
                c->m_firstDay = d;
            if (!c->m_lastDay || d > *c->m_lastDay)
                c->m_lastDay = d;
            // The comparison is strict, so of equal days the earlier row is kept. Days 5, 7, 7 in
            // rows 0, 1, 2 end as newest = {1, 2}.
            if (newest[0] == size_t(-1) || d > c->m_days[newest[0]]) {
                newest[1] = newest[0];
                newest[0] = i;
            } else if (newest[1] == size_t(-1) || d > c->m_days[newest[1]]) {
                newest[1] = i;
            }
        } else if (f.date) {
            const size_t odd = c->m_oddDates.size();
            c->m_oddDates.push_back({i, std::string(ReportReading::textView(f.date, scratch))});
            const auto text = [&](size_t k) -> const std::string & { return c->m_oddDates[k].text; };
            if (oddBest[0] == size_t(-1) || text(odd) > text(oddBest[0])) {
                oddBest[1] = oddBest[0];
                oddBest[0] = odd;
            } else if (oddBest[1] == size_t(-1) || text(odd) > text(oddBest[1])) {
                oddBest[1] = odd;
            }
        } else if (undated.size() < 2) {
            undated.push_back(i);
        }

        // A new run starts whenever the day changes from the previous row. A day split across
        // separate stretches of rows gives several runs, and rows without a day form runs too,
        // which forEachRowIn skips.
        if (c->m_runs.empty() || c->m_runs.back().day != d)
            c->m_runs.push_back({d, quint32(i), 0});
        ++c->m_runs.back().count;

        int unit = noUnit;
        if (f.adUnit) {
            const std::string_view id = ReportReading::textView(f.adUnit, scratch);
            const auto it = c->m_unitIndex.find(id);
            if (it != c->m_unitIndex.end()) {
                unit = it->second;
            } else {
                unit = int(c->m_unitIds.size());
                c->m_unitIds.emplace_back(id);
                // The key is copied into its own string because id may view scratch, which the
                // next row reuses.
                c->m_unitIndex.emplace(std::string(id), unit);
            }
        }
        c->m_units.push_back(unit);

        for (int m = 0; m < ReportReading::MeasureCount; ++m)
            c->m_values[m].push_back(ReportReading::numericOf(f.measures[m]));
    }

    std::vector<LatestCandidate> candidates;
    for (size_t i : newest)
        if (i != size_t(-1))
            candidates.push_back({i, CalendarDay::toText(c->m_days[i])});
    for (size_t k : oddBest)
        if (k != size_t(-1))
            candidates.push_back({c->m_oddDates[k].row, c->m_oddDates[k].text});
    for (size_t i : undated)
        candidates.push_back({i, std::string()});
    // Sorting by row first makes the stable sort on text break ties in list order, as a stable
    // sort of all rows would.
    std::sort(candidates.begin(), candidates.end(), [](const auto &a, const auto &b) { return a.row < b.row; });
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto &a, const auto &b) { return a.text > b.text; });
    c->m_latestCount = int(std::min<size_t>(candidates.size(), 2));
    for (int k = 0; k < c->m_latestCount; ++k) {
        // The rows are read again from the JSON because the columns hold doubles, not integer
        // readings.
        const ReportReading::Fields f = ReportReading::fields(rows[candidates[size_t(k)].row]);
        for (int m = 0; m < ReportReading::MeasureCount; ++m)
            c->m_latest[k][m] = ReportReading::integerOf(f.measures[m]);
    }
    return c;
}

QString ReportColumns::unitId(int unit) const
{
    // An index out of range, noUnit included, gives an empty string.
    if (unit < 0 || size_t(unit) >= m_unitIds.size())
        return {};
    return QString::fromStdString(m_unitIds[size_t(unit)]);
}

int ReportColumns::unitIndex(std::string_view id) const
{
    const auto it = m_unitIndex.find(id);
    return it == m_unitIndex.end() ? noUnit : it->second;
}

std::optional<int> ReportColumns::firstDay() const
{
    return m_firstDay;
}

std::optional<int> ReportColumns::lastDay() const
{
    return m_lastDay;
}

std::vector<size_t> ReportColumns::rowsDated(std::string_view text) const
{
    std::vector<size_t> found;
    // Eight-digit date texts and days correspond one to one.
    if (const auto day = CalendarDay::fromText(text)) {
        forEachRowIn(*day, *day, [&](size_t i) { found.push_back(i); });
        return found;
    }
    // A text that is no date matches only odd DATE texts; rows without DATE are never found.
    for (const OddDate &odd : m_oddDates)
        if (odd.text == text)
            found.push_back(odd.row);
    return found;
}

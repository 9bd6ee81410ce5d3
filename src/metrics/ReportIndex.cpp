#include "metrics/ReportIndex.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "metrics/CalendarDay.h"
#include "metrics/ReportReading.h"

ReportIndex::ReportIndex(const Json &rows) : m_rows(rows)
{
    if (!rows.is_array())
        return;
    m_rowPointers.reserve(rows.size());
    m_days.reserve(rows.size());
    for (const Json &row : rows) {
        const Json *date = ReportReading::valueOf(row, ReportReading::date);
        const auto day = ReportReading::dayOf(date);
        if (date && !day)
            m_unreadable.push_back(m_days.size());
        m_rowPointers.push_back(&row);
        m_days.push_back(day.value_or(noDay));
    }
}

std::vector<size_t> ReportIndex::rowsDated(std::string_view text) const
{
    std::vector<size_t> found;
    // A text that reads as a date matches exactly the rows of that day (eight-digit texts and
    // days correspond one to one); any other text can only match an unreadable DATE.
    if (const auto day = CalendarDay::fromText(text)) {
        for (size_t i = 0; i < m_days.size(); ++i)
            if (m_days[i] == *day)
                found.push_back(i);
        return found;
    }
    for (size_t i : m_unreadable)
        if (ReportReading::dateEquals(row(i), text))
            found.push_back(i);
    return found;
}

std::vector<size_t> ReportIndex::latestTwo() const
{
    // Candidates: the two newest readable days, the two greatest unreadable texts and the first
    // two rows without DATE; then the full order on those few. Among readable rows the text
    // order is the day order.
    std::vector<size_t> candidates;
    size_t best[2] = {size_t(-1), size_t(-1)};
    for (size_t i = 0; i < m_days.size(); ++i) {
        if (m_days[i] == noDay)
            continue;
        if (best[0] == size_t(-1) || m_days[i] > m_days[best[0]]) {
            best[1] = best[0];
            best[0] = i;
        } else if (best[1] == size_t(-1) || m_days[i] > m_days[best[1]]) {
            best[1] = i;
        }
    }
    for (size_t b : best)
        if (b != size_t(-1))
            candidates.push_back(b);
    std::string scratch;
    const auto textOf = [&](size_t i) {
        bool present = false;
        return std::string(ReportReading::dateText(row(i), scratch, present));
    };
    std::string firstText, secondText;
    size_t first = size_t(-1), second = size_t(-1);
    for (size_t i : m_unreadable) {
        std::string text = textOf(i);
        if (first == size_t(-1) || text > firstText) {
            second = first;
            secondText = std::move(firstText);
            first = i;
            firstText = std::move(text);
        } else if (second == size_t(-1) || text > secondText) {
            second = i;
            secondText = std::move(text);
        }
    }
    for (size_t b : {first, second})
        if (b != size_t(-1))
            candidates.push_back(b);
    size_t missing = 0;
    for (size_t i = 0; i < m_days.size() && missing < 2; ++i) {
        if (m_days[i] == noDay && !std::binary_search(m_unreadable.begin(), m_unreadable.end(), i)) {
            candidates.push_back(i);
            ++missing;
        }
    }
    std::sort(candidates.begin(), candidates.end());
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](size_t a, size_t b) { return textOf(a) > textOf(b); });
    if (candidates.size() > 2)
        candidates.resize(2);
    return candidates;
}

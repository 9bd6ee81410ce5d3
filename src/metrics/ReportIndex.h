#pragma once
// One pass over the report rows that reads every DATE once. The aggregators scan this compact
// list of days and open a row only when it lies in one of their windows, so everything the
// dashboard computes costs one walk over the rows. Share one index between the aggregators of
// one row list; the rows must outlive it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/Json.h"

class ReportIndex
{
public:
    static constexpr int noDay = -2147483647 - 1;

    explicit ReportIndex(const Json &rows);
    static std::shared_ptr<const ReportIndex> of(const Json &rows) { return std::make_shared<const ReportIndex>(rows); }

    const Json &rows() const { return m_rows; }
    size_t size() const { return m_days.size(); }
    const Json &row(size_t i) const { return *m_rowPointers[i]; }
    // The day of row i's DATE, or noDay.
    int day(size_t i) const { return m_days[i]; }
    const std::vector<int> &days() const { return m_days; }
    // Rows whose DATE is present but reads as no date, in list order (rare: their texts are
    // compared as texts).
    const std::vector<size_t> &unreadableDates() const { return m_unreadable; }

    // Rows whose DATE text equals `text`, in list order.
    std::vector<size_t> rowsDated(std::string_view text) const;
    // The first two rows of a stable newest-first sort on the DATE text (a row without DATE
    // sorts as the empty text); fewer when there are fewer rows.
    std::vector<size_t> latestTwo() const;

private:
    const Json &m_rows;
    std::vector<const Json *> m_rowPointers;
    std::vector<int> m_days;
    std::vector<size_t> m_unreadable;
};

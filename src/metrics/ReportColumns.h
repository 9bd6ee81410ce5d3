#pragma once
// The report rows decoded once into columns. Every value is read as the engine's readers read it
// (ReportReading), so whatever is computed from the columns equals what the readers give on the
// rows. Decode once per statistics response, share the result; it holds no reference to the JSON.
//
//   static std::shared_ptr<const ReportColumns> decode(const Json &rows);
//   size_t size() const;                       // rows, in list order (a non-list holds none)
//   int day(size_t row) const;                 // CalendarDay number of DATE, or noDay
//   int unit(size_t row) const;                // index into unitIds(), or noUnit
//   double value(int measure, size_t row) const;        // measure: ReportReading::Measure
//   const std::vector<double> &column(int measure) const;
//   const std::vector<int> &days() const;  const std::vector<int> &units() const;
//   const std::vector<std::string> &unitIds() const;   // AD_UNIT texts, first-seen order
//   QString unitId(int unit) const;  int unitIndex(std::string_view id) const;  // noUnit if absent
//   const std::vector<DayRun> &runs() const;           // consecutive rows of one day
//   template<class F> void forEachRowIn(int first, int last, F f) const;  // f(size_t row), list order
//   std::optional<int> firstDay() const, lastDay() const;  // of the readable days
//   std::vector<size_t> rowsDated(std::string_view text) const;  // rows whose DATE text is text
//   int latestCount() const;  qint64 latestInteger(int which, int measure) const;
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/Json.h"
#include "metrics/ReportReading.h"

class ReportColumns
{
public:
    static constexpr int noDay = -2147483647 - 1;
    static constexpr int noUnit = -1;

    // Rows in a row of one day: reports come grouped by day, so a window is found by walking the
    // few runs instead of every row, and its rows are still added in list order.
    struct DayRun
    {
        int day;
        quint32 first;
        quint32 count;
    };

    static std::shared_ptr<const ReportColumns> decode(const Json &rows);
    // An empty report.
    static std::shared_ptr<const ReportColumns> empty();

    size_t size() const { return m_days.size(); }
    int day(size_t row) const { return m_days[row]; }
    int unit(size_t row) const { return m_units[row]; }
    double value(int measure, size_t row) const { return m_values[measure][row]; }
    const std::vector<double> &column(int measure) const { return m_values[measure]; }
    const std::vector<int> &days() const { return m_days; }
    const std::vector<int> &units() const { return m_units; }
    const std::vector<std::string> &unitIds() const { return m_unitIds; }
    QString unitId(int unit) const;
    int unitIndex(std::string_view id) const;
    const std::vector<DayRun> &runs() const { return m_runs; }

    // Calls f(row) for every row whose day lies in first..last, in list order.
    template<class F>
    void forEachRowIn(int first, int last, F &&f) const
    {
        for (const DayRun &run : m_runs) {
            if (run.day == noDay || run.day < first || run.day > last)
                continue;
            for (size_t i = run.first, end = size_t(run.first) + run.count; i < end; ++i)
                f(i);
        }
    }

    // The oldest and the newest readable day; nothing without one.
    std::optional<int> firstDay() const;
    std::optional<int> lastDay() const;

    // Rows whose DATE text equals `text`, in list order (a text that is no date can only match
    // a DATE that is no date either).
    std::vector<size_t> rowsDated(std::string_view text) const;

    // The first two rows of a stable newest-first sort on the DATE text, as integer readings of
    // the five measures: what the latest-rows comparison reads. latestCount() is 0, 1 or 2.
    int latestCount() const { return m_latestCount; }
    qint64 latestInteger(int which, int measure) const { return m_latest[which][measure]; }

private:
    struct OddDate
    {
        size_t row;
        std::string text;
    };
    struct IdHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::vector<int> m_days;
    std::vector<int> m_units;
    std::vector<double> m_values[ReportReading::MeasureCount];
    std::vector<std::string> m_unitIds;
    std::unordered_map<std::string, int, IdHash, std::equal_to<>> m_unitIndex;
    std::vector<DayRun> m_runs;
    std::vector<OddDate> m_oddDates; // present but no date, in list order
    std::optional<int> m_firstDay, m_lastDay;
    int m_latestCount = 0;
    qint64 m_latest[2][ReportReading::MeasureCount] = {};
};

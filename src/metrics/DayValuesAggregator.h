#pragma once
// The values of single days (today, yesterday, the same day last week), one number per row.
#include <QString>
#include <memory>
#include <string_view>
#include <vector>

#include "common/Json.h"
#include "metrics/DayValues.h"
#include "metrics/ReportColumns.h"

class DayValuesAggregator
{
public:
    explicit DayValuesAggregator(const Json &reportRows) : DayValuesAggregator(ReportColumns::decode(reportRows)) {}
    explicit DayValuesAggregator(std::shared_ptr<const ReportColumns> columns) : m_columns(std::move(columns)) {}

    DayValues getMetrics(const QString &referenceDate) const;
    // The readings of `column` over the rows whose DATE text is `day`, in the order of a
    // newest-first stable sort walked backwards; {0} when no row matches.
    std::vector<double> compareDatesChart(std::string_view column, const QString &day) const;

private:
    std::shared_ptr<const ReportColumns> m_columns;
};

// The "yyyyMMdd" text of the day n calendar days before `day`; empty when `day` is no date.
QString getTheDay(const QString &day, int n);

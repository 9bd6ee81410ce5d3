#pragma once
// Running totals of one window: one sum per measure and the row count. Rows are added in list
// order, so the sums match a plain loop over the window's rows to the last bit.
#include <QtGlobal>

#include "metrics/ReportReading.h"

struct WindowTotals
{
    double sums[ReportReading::MeasureCount] = {};
    qint64 count = 0;

    void add(const double (&values)[ReportReading::MeasureCount])
    {
        for (int m = 0; m < ReportReading::MeasureCount; ++m)
            sums[m] += values[m];
        ++count;
    }
    // Sum for the counted measures, mean for the show rate (0 without rows).
    double reduced(int measure) const
    {
        if (measure != ReportReading::ShowRate)
            return sums[measure];
        return count == 0 ? 0.0 : sums[measure] / double(count);
    }
};

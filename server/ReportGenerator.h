#pragma once
// Deterministic network-report rows for an application's token-bearing ad units: the same unit
// and day always give the same figures, so totals agree between calls and restarts.
#include <cstdint>
#include <string>
#include <vector>

#include "Records.h"

class ReportGenerator
{
public:
    static constexpr int days = 70;

    // Rows for the dayCount days up to and including today (local date of nowMs).
    static Json rows(const std::vector<Records::AdUnit> &units, std::int64_t nowMs, int dayCount = days);
    // Sum of ESTIMATED_EARNINGS of rows(units, nowMs, dayCount), in micros.
    static std::int64_t totalMicros(const std::vector<Records::AdUnit> &units, std::int64_t nowMs, int dayCount = days);
    // The ad network's description of each unit.
    static Json networkUnits(const std::vector<Records::AdUnit> &units);
    // The units that earn: those with a token.
    static std::vector<Records::AdUnit> earning(const std::vector<Records::AdUnit> &units);
};

#pragma once
// A small report for the breakdown and CSV tests: R = 2024-03-01, the range the three days up to
// R (over the leap day) and its previous range 2024-02-25..27.
#include <QHash>
#include <nlohmann/json.hpp>

#include "ReportFixture.h"
#include "metrics/ReportColumns.h"
#include "metrics/ReportPeriod.h"

namespace BreakdownFixture {

inline DayRange range()
{
    return {*dayFromText(u"2024-02-28"), *dayFromText(u"2024-03-01")};
}

inline Json rows()
{
    return ReportFixture::parse(QStringLiteral(R"([
        {"DATE": "20240301", "AD_UNIT": "a", "ESTIMATED_EARNINGS": 100, "IMPRESSIONS": 10, "CLICKS": 1, "SHOW_RATE": 0.5},
        {"DATE": "20240301", "AD_UNIT": "b", "ESTIMATED_EARNINGS": "300", "IMPRESSIONS": 0, "SHOW_RATE": 0.7},
        {"DATE": "20240228", "AD_UNIT": "a", "ESTIMATED_EARNINGS": 50, "IMPRESSIONS": 10, "SHOW_RATE": "abc"},
        {"DATE": "20240227", "AD_UNIT": "a", "ESTIMATED_EARNINGS": 40},
        {"DATE": "20240226", "AD_UNIT": "c", "ESTIMATED_EARNINGS": 10, "IMPRESSIONS": 5},
        {"DATE": "20240301", "ESTIMATED_EARNINGS": 5},
        {"DATE": "20240224", "AD_UNIT": "d", "ESTIMATED_EARNINGS": 999},
        {"DATE": "20240302", "AD_UNIT": "e", "ESTIMATED_EARNINGS": 999},
        {"DATE": "2024-13-45", "AD_UNIT": "a", "ESTIMATED_EARNINGS": 999}
    ])"));
}

inline QHash<QString, QString> names()
{
    return {{QStringLiteral("a"), QStringLiteral("Banner, \"home\"")}, {QStringLiteral("z"), QStringLiteral("Unused")}};
}

} // namespace BreakdownFixture

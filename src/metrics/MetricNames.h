#pragma once
// The display names of the metrics and of the four comparison periods, exactly as shown.
#include <QString>

namespace MetricNames {

inline constexpr QLatin1String earnings{"EARNINGS"};
inline constexpr QLatin1String impressions{"IMPRESSIONS"};
inline constexpr QLatin1String showRate{"SHOW RATE"};
inline constexpr QLatin1String matchedRequests{"MATCHED REQUESTS"};
inline constexpr QLatin1String clicks{"CLICKS"};

inline constexpr QLatin1String today{"Today so far"};
inline constexpr QLatin1String yesterday{"Yesterday vs same day last week"};
inline constexpr QLatin1String last7Days{"Last 7 days vs previous 7 days"};
inline constexpr QLatin1String last28Days{"Last 28 days vs previous 28 days"};

} // namespace MetricNames

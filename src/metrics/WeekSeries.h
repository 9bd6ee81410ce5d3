#pragma once
// Ten 7-day series, oldest day first: R-6..R, then the previous R-13..R-7.
#include "metrics/TenDaySeries.h"

struct WeekSeries : TenDaySeries
{
};

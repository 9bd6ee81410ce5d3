#pragma once
// Ten 28-day series, oldest day first: R-27..R, then the previous R-55..R-28.
#include "metrics/TenDaySeries.h"

struct FourWeekSeries : TenDaySeries
{
};

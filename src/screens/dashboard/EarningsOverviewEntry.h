#pragma once
// One tile of the earnings overview: its title and the formatted value.
#include <QString>

struct EarningsOverviewEntry
{
    QString title;
    QString value;
};

#pragma once
// The current local date and hour, as the statistics refresh compares them.
#include <QString>

class LocalHour
{
public:
    // "yyyyMMdd" of today's local date.
    static QString currentDateAsString();
    // 0 to 23.
    static int currentHour();
};

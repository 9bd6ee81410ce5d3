#pragma once
// Days to the next pay date (the 21st of a month, local midnight) and how far the month has run
// towards it, read from Clock::current().
#include <QDateTime>

class PayDate
{
public:
    static int calculateDaysLeft();
    static double calculatePercentLeft();

    // The same at a given local instant.
    static int daysLeftAt(const QDateTime &now);
    static double percentLeftAt(const QDateTime &now);
};

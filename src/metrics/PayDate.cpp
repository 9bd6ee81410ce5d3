#include "metrics/PayDate.h"

#include "common/Clock.h"

namespace {

constexpr int payDay = 21;
constexpr qint64 msPerDay = 24LL * 60 * 60 * 1000;

} // namespace

int PayDate::calculateDaysLeft()
{
    return daysLeftAt(Clock::current().now());
}

double PayDate::calculatePercentLeft()
{
    // One reading of the clock, so both figures describe the same instant.
    return percentLeftAt(Clock::current().now());
}

int PayDate::daysLeftAt(const QDateTime &instant)
{
    const QDateTime now = instant.toLocalTime();
    const QDate today = now.date();
    QDate payDate(today.year(), today.month(), payDay);
    if (today.day() > payDay)
        payDate = payDate.addMonths(1);
    const QDateTime payMidnight(payDate, QTime(0, 0), Qt::LocalTime);
    // Whole elapsed 24-hour days, the fraction dropped towards zero (0 on the 21st itself).
    return int(now.msecsTo(payMidnight) / msPerDay);
}

double PayDate::percentLeftAt(const QDateTime &instant)
{
    const QDateTime now = instant.toLocalTime();
    const int daysLeft = daysLeftAt(now);
    const int monthDays = now.date().daysInMonth();
    return 1.0 - double(daysLeft) / double(monthDays);
}

/*
 * Reads the time from Clock::current(), converts it to local time and prints each value on the
 * console before returning it.
 */
#include "api/LocalHour.h"

#include "common/Clock.h"
#include "common/Console.h"

QString LocalHour::currentDateAsString()
{
    const QString date = Clock::current().now().toLocalTime().date().toString(QStringLiteral("yyyyMMdd"));
    Console::line(QStringLiteral("Current date as string: ") + date);
    return date;
}

int LocalHour::currentHour()
{
    const int hour = Clock::current().now().toLocalTime().time().hour();
    Console::line(QStringLiteral("Current hour: ") + QString::number(hour));
    return hour;
}

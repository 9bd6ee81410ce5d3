/*
 * Takes the current time from Clock::current(), so a substituted clock controls it, converts it to
 * local time and logs each result before returning it.
 */
#include "api/time_extractor.h"

#include "common/Clock.h"
#include "common/Console.h"

QString time_extractor::currentDateAsString()
{
    const QString date = Clock::current().now().toLocalTime().date().toString(QStringLiteral("yyyyMMdd"));
    Console::line(QStringLiteral("Current date as string: ") + date);
    return date;
}

int time_extractor::currentHour()
{
    const int hour = Clock::current().now().toLocalTime().time().hour();
    Console::line(QStringLiteral("Current hour: ") + QString::number(hour));
    return hour;
}

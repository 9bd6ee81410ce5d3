/*
 * Provides Clock::current(): it returns the installed clock, or the local-time system clock when
 * none is installed.
 */
#include "common/Clock.h"

namespace {
class SystemClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

SystemClock systemClock;
Clock *installedClock = nullptr;
} // namespace

Clock &Clock::current()
{
    return installedClock ? *installedClock : systemClock;
}

Clock *Clock::setCurrent(Clock *clock)
{
    Clock *previous = installedClock;
    installedClock = clock;
    return previous;
}

#include "common/Clock.h"

namespace {
class SystemClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

SystemClock systemClock;
Clock *installed = nullptr;
} // namespace

Clock &Clock::current()
{
    return installed ? *installed : systemClock;
}

Clock *Clock::setCurrent(Clock *clock)
{
    Clock *previous = installed;
    installed = clock;
    return previous;
}

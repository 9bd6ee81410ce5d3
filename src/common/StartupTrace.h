#pragma once
// QUILLET_STARTUP_TRACE=1 prints how far the start has come, in milliseconds since the first
// mark (main), to find where start-up time goes. The first line also tells, roughly, how long
// the process ran before it (loading and relocating the libraries). Costs one cached check when
// the variable is not set.
class StartupTrace
{
public:
    static bool enabled();
    static void mark(const char *step);
};

/*
 * Writes startup-trace lines through Console when QUILLET_STARTUP_TRACE is set. The first mark
 * starts a QElapsedTimer and, on Linux, also reports roughly how long the process ran before that
 * mark.
 */
#include "common/StartupTrace.h"

#include <QElapsedTimer>
#include <QString>
#include <QtGlobal>

#include "common/Console.h"

#ifdef Q_OS_LINUX
#include <QByteArray>
#include <QFile>
#include <QList>
#include <ctime>
#include <unistd.h>
#endif

namespace {

// Milliseconds the process ran before now, to one clock tick (10 ms as a rule); -1 if unknown.
double ranBeforeMs()
{
#ifdef Q_OS_LINUX
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // The command name in parentheses may contain spaces, so the split starts after the last ')';
    // the +2 skips ") ". Index 19 is then the process start time.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20)
        return -1;
    // The start time, counted in clock ticks since boot, becomes milliseconds and is compared with
    // CLOCK_BOOTTIME, which counts from the same base.
    const double startMs = fields[19].toDouble() * 1000.0 / double(sysconf(_SC_CLK_TCK));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6 - startMs;
#else
    return -1;
#endif
}

} // namespace

bool StartupTrace::enabled()
{
    static const bool on = qEnvironmentVariableIsSet("QUILLET_STARTUP_TRACE");
    return on;
}

void StartupTrace::mark(const char *step)
{
    if (!enabled())
        return;
    static QElapsedTimer clock;
    if (!clock.isValid()) {
        clock.start();
        if (const double before = ranBeforeMs(); before >= 0)
            Console::line(QStringLiteral("startup-trace: process ran about %1 ms before this").arg(before, 0, 'f', 0));
    }
    Console::line(QStringLiteral("startup-trace: %1 ms %2").arg(clock.nsecsElapsed() / 1e6, 0, 'f', 1).arg(QLatin1String(step)));
}

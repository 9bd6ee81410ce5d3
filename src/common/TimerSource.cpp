/*
 * Supplies the real timers: RealTimer wraps a precise QTimer, and current() returns the installed
 * source or the built-in real one.
 */
#include "common/TimerSource.h"

#include <QTimer>
#include <algorithm>
#include <limits>

#include "common/Timer.h"

namespace {

class RealTimer : public Timer
{
public:
    explicit RealTimer(QObject *parent) : Timer(parent)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // Single-shot behaviour is produced by stopping the repeating QTimer before timeout is
            // emitted.
            if (isSingleShot())
                m_timer.stop();
            Q_EMIT timeout();
        });
    }
    void start(qint64 intervalMs) override
    {
        // QTimer takes an int, so the interval is clamped: negative values become 0 and huge ones
        // become INT_MAX.
        m_timer.start(int(std::clamp<qint64>(intervalMs, 0, std::numeric_limits<int>::max())));
    }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

class RealTimerSource : public TimerSource
{
public:
    Timer *createTimer(QObject *parent) override { return new RealTimer(parent); }
};

RealTimerSource realSource;
TimerSource *installedSource = nullptr;

} // namespace

TimerSource &TimerSource::current()
{
    return installedSource ? *installedSource : realSource;
}

TimerSource *TimerSource::setCurrent(TimerSource *source)
{
    TimerSource *previous = installedSource;
    installedSource = source;
    return previous;
}

Timer *TimerSource::singleShot(qint64 ms, QObject *context, std::function<void()> action)
{
    Timer *timer = current().createTimer(context);
    timer->setSingleShot(true);
    // The timer is its own connection context and is a child of context, so destroying context
    // removes the timer and the action never runs.
    QObject::connect(timer, &Timer::timeout, timer, [timer, action = std::move(action)] {
        timer->deleteLater();
        action();
    });
    timer->start(ms);
    return timer;
}

#pragma once
// The one source of timers for everything that waits (banners, loading time-outs, carousel,
// countdowns, refreshes). Tests install a ManualTimerSource and advance it.
#include <QObject>
#include <functional>

class Timer;

class TimerSource
{
public:
    virtual ~TimerSource() = default;
    virtual Timer *createTimer(QObject *parent) = 0;

    static TimerSource &current();
    // Installs a source (nullptr restores the real one); returns the previous one.
    static TimerSource *setCurrent(TimerSource *source);

    // Runs action once after ms, unless context is destroyed first. The timer belongs to context.
    static Timer *singleShot(qint64 ms, QObject *context, std::function<void()> action);
};

// Installs a timer source for one scope.
class ScopedTimerSource
{
public:
    explicit ScopedTimerSource(TimerSource &source) : m_previous(TimerSource::setCurrent(&source)) {}
    ~ScopedTimerSource() { TimerSource::setCurrent(m_previous); }
    ScopedTimerSource(const ScopedTimerSource &) = delete;
    ScopedTimerSource &operator=(const ScopedTimerSource &) = delete;

private:
    TimerSource *m_previous;
};

/*
 * Simulates timers: each ManualTimer keeps a due time on the source's own millisecond counter.
 * advanceMs fires due timers earliest first, moving the counter and any ManualClock to each due
 * time before it emits.
 */
#include "common/ManualTimerSource.h"

#include "common/Clock.h"
#include "common/Timer.h"

class ManualTimer : public Timer
{
public:
    ManualTimer(ManualTimerSource *source, QObject *parent) : Timer(parent), m_source(source) {}

    void start(qint64 intervalMs) override
    {
        m_interval = qMax<qint64>(0, intervalMs);
        m_due = m_source->m_now + m_interval;
        m_active = true;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    ManualTimerSource *m_source;
    qint64 m_interval = 0;
    qint64 m_due = 0;
    bool m_active = false;
};

ManualTimerSource::~ManualTimerSource()
{
    // Timers that outlive the source point back at it, so they are left inactive.
    for (const auto &timer : std::as_const(m_timers)) {
        if (timer)
            timer->m_active = false;
    }
}

Timer *ManualTimerSource::createTimer(QObject *parent)
{
    auto *timer = new ManualTimer(this, parent);
    m_timers.append(timer);
    return timer;
}

void ManualTimerSource::advanceMs(qint64 ms)
{
    const qint64 target = m_now + qMax<qint64>(0, ms);
    for (;;) {
        // Destroyed timers leave null QPointers behind; removing them here keeps the scan from
        // reaching freed objects.
        m_timers.removeIf([](const QPointer<ManualTimer> &t) { return t.isNull(); });
        ManualTimer *next = nullptr;
        for (const auto &timer : std::as_const(m_timers)) {
            if (timer && timer->m_active && timer->m_due <= target && (!next || timer->m_due < next->m_due))
                next = timer;
        }
        if (!next)
            break;
        if (m_clock)
            m_clock->advanceMs(next->m_due - m_now);
        m_now = next->m_due;
        if (next->isSingleShot())
            next->m_active = false;
        else
            next->m_due = m_now + qMax<qint64>(1, next->m_interval);
        Q_EMIT next->timeout();
    }
    if (m_clock)
        m_clock->advanceMs(target - m_now);
    m_now = target;
}

int ManualTimerSource::activeCount() const
{
    int count = 0;
    for (const auto &timer : m_timers)
        count += (timer && timer->m_active) ? 1 : 0;
    return count;
}

#pragma once
// A timer source whose time moves only when told (tests). Optionally keeps a ManualClock in step.
#include <QList>
#include <QPointer>

#include "common/TimerSource.h"

class ManualClock;
class ManualTimer;

class ManualTimerSource : public TimerSource
{
public:
    explicit ManualTimerSource(ManualClock *clock = nullptr) : m_clock(clock) {}
    ~ManualTimerSource() override;

    Timer *createTimer(QObject *parent) override;

    // Moves time forward, firing every timer that falls due, in order of due time.
    void advanceMs(qint64 ms);
    qint64 elapsedMs() const { return m_now; }
    // Timers currently running.
    int activeCount() const;

private:
    friend class ManualTimer;
    ManualClock *m_clock;
    qint64 m_now = 0;
    QList<QPointer<ManualTimer>> m_timers;
};

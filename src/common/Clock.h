#pragma once
// The one injectable clock. Everything that asks "what time is it" goes through
// Clock::current(), so tests can fix the instant and step it without waiting.
#include <QDateTime>

class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;

    static Clock &current();
    // Installs a clock (nullptr restores the system clock); returns the previous one.
    static Clock *setCurrent(Clock *clock);
};

// A clock that stands still until told to move (tests, benchmarks, quillet-cli --now).
class ManualClock : public Clock
{
public:
    explicit ManualClock(QDateTime start = QDateTime::currentDateTime()) : m_now(std::move(start)) {}
    QDateTime now() const override { return m_now; }
    void set(const QDateTime &instant) { m_now = instant; }
    void advanceMs(qint64 ms) { m_now = m_now.addMSecs(ms); }

private:
    QDateTime m_now;
};

// Installs a clock for one scope.
class ScopedClock
{
public:
    explicit ScopedClock(Clock &clock) : m_previous(Clock::setCurrent(&clock)) {}
    ~ScopedClock() { Clock::setCurrent(m_previous); }
    ScopedClock(const ScopedClock &) = delete;
    ScopedClock &operator=(const ScopedClock &) = delete;

private:
    Clock *m_previous;
};

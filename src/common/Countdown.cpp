/*
 * Counts down once per second on a Timer from TimerSource. Each tick hands onTick the formatted
 * remaining time, and onFinish is called once zero has been shown.
 */
#include "common/Countdown.h"

#include "common/Timer.h"
#include "common/TimerSource.h"

Countdown::Countdown(int seconds, QString format, std::function<void(const QString &)> onTick,
                       std::function<void()> onFinish, QObject *parent)
    : QObject(parent), m_seconds(seconds), m_format(std::move(format)), m_onTick(std::move(onTick)),
      m_onFinish(std::move(onFinish))
{
}

Countdown::~Countdown()
{
    stopTimer();
}

bool Countdown::isRunning() const
{
    return m_ticker && m_ticker->isActive();
}

void Countdown::startTimer()
{
    stopTimer();
    m_ticker = TimerSource::current().createTimer(this);
    connect(m_ticker, &Timer::timeout, this, &Countdown::tick);
    m_ticker->start(1000);
}

void Countdown::stopTimer()
{
    if (m_ticker) {
        m_ticker->stop();
        // Deletes later rather than at once, because stopTimer can run from tick, inside the
        // timer's own timeout signal.
        m_ticker->deleteLater();
        m_ticker = nullptr;
    }
}

void Countdown::resetTimer()
{
    stopTimer();
    m_seconds = countdownSeconds;
    if (m_onTick)
        m_onTick(_formatTime(m_seconds));
}

// Reports first and decrements afterwards. Starting from 3, the ticks show 03, 02, 01 and 00, and
// the fourth tick also stops the timer and finishes.
void Countdown::tick()
{
    if (m_onTick)
        m_onTick(_formatTime(m_seconds));
    if (m_seconds > 0) {
        --m_seconds;
        return;
    }
    stopTimer();
    if (m_onFinish)
        m_onFinish();
}

QString Countdown::_formatTime(int seconds) const
{
    return formatTime(seconds, m_format);
}

QString Countdown::formatTime(int seconds, const QString &format)
{
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    // Example: 3725 gives h=1, m=2, r=5, which is "01:02:05" for "hour", "02:05" for "minute" and
    // "05" otherwise.
    const int h = seconds / 3600;
    const int m = (seconds % 3600) / 60;
    const int r = seconds % 60;
    if (format == QLatin1String("hour"))
        return two(h) + QLatin1Char(':') + two(m) + QLatin1Char(':') + two(r);
    if (format == QLatin1String("minute"))
        return two(m) + QLatin1Char(':') + two(r);
    return two(r);
}

#pragma once
// The one-second resend countdown: reports the remaining time as text on every tick and tells
// its owner once when the time has run out. Ticks come from TimerSource, so tests step them.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class Timer;

class Countdown : public QObject
{
    Q_OBJECT
public:
    static constexpr int countdownSeconds = 300;

    Countdown(int seconds, QString format, std::function<void(const QString &)> onTick,
               std::function<void()> onFinish, QObject *parent = nullptr);
    ~Countdown() override;

    int seconds() const { return m_seconds; }
    const QString &format() const { return m_format; }
    bool isRunning() const;

    // Cancels a running ticker and starts a new one that fires every second.
    void startTimer();
    // Cancels the ticker; the seconds keep their value.
    void stopTimer();
    // Stops, goes back to 300 seconds and reports that text at once (without starting).
    void resetTimer();

    // "hour": hh:mm:ss; "minute": mm:ss (hours dropped); anything else: ss.
    QString _formatTime(int seconds) const;
    static QString formatTime(int seconds, const QString &format);

private:
    int m_seconds;
    QString m_format;
    std::function<void(const QString &)> m_onTick;
    std::function<void()> m_onFinish;
    QPointer<Timer> m_ticker;
    void tick();
};

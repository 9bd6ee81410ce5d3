#pragma once
// A timer handed out by TimerSource. Views hold one of these instead of a QTimer so that
// tests can step time without waiting.
#include <QObject>

class Timer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void start(qint64 intervalMs) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

    void setSingleShot(bool singleShot) { m_singleShot = singleShot; }
    bool isSingleShot() const { return m_singleShot; }

Q_SIGNALS:
    void timeout();

private:
    bool m_singleShot = false;
};

#pragma once
// The common behaviour of the loading buttons: a press hands the action a stop callback; the
// busy state ends when the latest press's stop runs or its time-out fires, whichever is first.
#include <QColor>
#include <QList>
#include <QPointer>
#include <functional>

#include "viewkit/KitView.h"

class Timer;

class LoadingButton : public KitView
{
    Q_OBJECT
public:
    using StopAction = std::function<void()>;
    using PressAction = std::function<void(StopAction)>;

    ~LoadingButton() override;

    bool isLoading() const { return m_isLoading; }
    int timeoutMs() const { return m_timeoutMs; }
    // What a click does (also reachable from the keyboard).
    void press();
    // The name screen readers announce: the text without its emphasis markers.
    void setAccessibleText(const QString &markup);

Q_SIGNALS:
    void loadingChanged(bool loading);

protected:
    LoadingButton(PressAction onPressed, bool withLoading, int timeoutMs, bool pressableWhileLoading,
                  QWidget *parent);

    // Shows or hides the busy look.
    virtual void showLoading(bool loading) = 0;
    bool event(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintFocus(QPainter &painter, qreal radius);
    // Fills the button with a gradient from start to end (fractions of the box).
    void paintGradient(QPainter &painter, const QList<QColor> &colors, QPointF start, QPointF end, qreal radius);

private:
    PressAction m_onPressed;
    bool m_withLoading;
    int m_timeoutMs;
    bool m_pressableWhileLoading;
    bool m_isLoading = false;
    // Each press opens a new session; only the latest one may end the busy state.
    std::shared_ptr<quint64> m_session;
    StopAction stopTimerCallback = [] {};
    QPointer<Timer> m_timer;
    void setLoading(bool loading);
};

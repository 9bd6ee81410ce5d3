#pragma once
// While the home shell shows the kept statistics of a start without the backend: tries the
// start again in the background, after the same growing pauses as the splash, one try at a time,
// until it goes through (the start then opens the home shell on fresh data) or the user leaves.
#include <QPointer>
#include <QWidget>

#include "common/Timer.h"
#include "shell/SessionBootstrap.h"

class QLineEdit;
class Navigator;


class OfflineReconnect : public QWidget
{
    Q_OBJECT
public:
    // Starts trying from the navigator that holds from, after `failures` failed tries in a row;
    // replaces any earlier one there.
    static OfflineReconnect *begin(QWidget *from, int failures);
    // The one of the navigator that holds from, if any.
    static OfflineReconnect *of(const QWidget *from);

    int failures() const { return m_failures; }
    bool isWaiting() const { return m_next != nullptr; }

private:
    OfflineReconnect(Navigator *navigator, int failures);
    void scheduleNext();
    void attempt();
    void stopTrying();
    void finish();

    QLineEdit *m_userNameField;
    QLineEdit *m_passwordField;
    SessionBootstrap m_bootstrap;
    int m_failures;
    bool m_attempting = false;
    QPointer<Timer> m_next;
};

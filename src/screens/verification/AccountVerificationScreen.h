#pragma once
// Verifies a new account: asks the backend to send a one-time code to the user's phone number
// or e-mail address, runs the five-minute resend countdown, and submits the typed code.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <functional>

#include "viewkit/PageFrame.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/KitView.h"

class InputField;
class ResendCountdownRow;
class Countdown;

class AccountVerificationScreen : public KitView
{
    Q_OBJECT
public:
    // target: the phone number, or the e-mail address when there is no phone number.
    explicit AccountVerificationScreen(QString target, QWidget *parent = nullptr);
    ~AccountVerificationScreen() override;

    const QString &target() const { return m_target; }
    QString timerText() const;
    QString codeText() const { return m_code; }
    Countdown *timeCounter() const { return m_timeCounter; }
    ResendCountdownRow *countdown() const { return m_countdown; }
    PageFrame *frame() const { return m_frame; }
    ConfirmButton *confirmButton() const { return m_confirm; }

    // Reads the user record, then asks for a code (not awaited) and restarts the countdown.
    // A failed user-record request leaves the countdown as it was.
    QCoro::Task<void> getIn();

    // The help page of the "more info ..." link.
    static QWidget *helpPage();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_focusedOnce = false;
    QString m_target;
    QString m_code;
    Countdown *m_timeCounter;
    PageFrame *m_frame;
    ConfirmButton *m_confirm;
    ResendCountdownRow *m_countdown;
    void verify(std::function<void()> stop);
    void resend();
};

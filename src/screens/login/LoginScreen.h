#pragma once
// The one page for getting in: signing up, logging in, asking for a reset code and setting a new
// password, all on one page whose form switches between the four modes. Each field keeps what
// was typed while the mode changes; the page is rebuilt on a switch, never cleared.
#include <QPointer>
#include <QString>
#include <functional>

#include "viewkit/PageFrame.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/KitView.h"

class PageFrame;
class ConfirmButton;
class InputField;
class ResendCountdownRow;
class Countdown;
class QVBoxLayout;

class LoginScreen : public KitView
{
    Q_OBJECT
public:
    enum FormMode { SignUp = 1, Login = 2, Verification = 3, ResetPassword = 4 };

    // mode: "login" or "changePassword".
    explicit LoginScreen(QString mode, QWidget *parent = nullptr);
    ~LoginScreen() override;

    const QString &mode() const { return m_mode; }
    bool isChangePassword() const { return m_mode == QLatin1String("changePassword"); }
    int formMode() const { return m_formMode; }
    // Switches the form (redrawn at once); no field is cleared and nothing is sent.
    void setFormMode(int formMode);

    static QString titleFor(int formMode);
    static QList<int> desktopPatternFor(int formMode);

    Countdown *timeCounter() const { return m_timeCounter; }
    QString timerText() const { return m_timerText; }

    // The ten values of the form, one per field.
    struct Values
    {
        QString signUpUserName;
        QString signUpEmailOrPhone;
        QString signUpPassword;
        QString signUpConfirmPassword;
        QString loginUserName;
        QString loginPassword;
        QString resetUserName; // shared by the code request and the reset
        QString newPassword;
        QString newPasswordConfirm;
        QString code;
    };
    const Values &values() const { return m_values; }

    PageFrame *frame() const { return m_frame; }
    ConfirmButton *confirmButton() const { return m_confirm; }

    // The confirm action of the current form mode; stop ends the button's busy state.
    void confirm(std::function<void()> stop);
    // The "resend the code" link: only while the countdown shows the run-out prompt.
    void resendCode();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_focusedOnce = false;
    QString m_mode;
    int m_formMode;
    Values m_values;
    QString m_timerText = QStringLiteral("00:00");
    Countdown *m_timeCounter;
    QVBoxLayout *m_layout;
    QPointer<PageFrame> m_frame;
    QPointer<ConfirmButton> m_confirm;
    QPointer<ResendCountdownRow> m_countdown;

    void rebuild();
    QList<QWidget *> fieldsFor(int formMode);
    InputField *field(const QString &objectName, const QString &label, const QString &hint, int maxLength,
                      QString *value, std::function<QString(const QString &)> validator, bool password = false,
                      bool digitsOnly = false);
    void setTimerText(const QString &text);
    void requestResetCode(std::function<void()> onSuccess);
    void closePage();
    static void keepStoredPasswordCurrent(const QString &identifier, const QString &newPassword);
};

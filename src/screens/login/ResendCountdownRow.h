#pragma once
// The remaining time of the resend countdown beside (or above) the "resend the code" link. The
// link is blue and active only while the text is the run-out prompt.
#include <functional>

#include "viewkit/KitView.h"

class QBoxLayout;
class QLabel;
class TextLinkRow;

class ResendCountdownRow : public KitView
{
    Q_OBJECT
public:
    static const QString prompt; // "didn't get the code, hit →"

    // vertical: the link right-aligned under the time; otherwise side by side.
    ResendCountdownRow(std::function<void()> onResend, bool vertical, QWidget *parent = nullptr);

    void setTimerText(const QString &text);
    QString timerText() const { return m_text; }
    bool isLinkActive() const { return m_text == prompt; }
    TextLinkRow *link() const { return m_link; }
    // A tap on the link: runs the resend action only while the link is active.
    void tapLink();

protected:
    void restyle() override;

private:
    std::function<void()> m_onResend;
    bool m_vertical;
    QString m_text = QStringLiteral("00:00");
    QLabel *m_time;
    QBoxLayout *m_linkRow;
    TextLinkRow *m_link = nullptr;
    bool m_linkBuiltActive = false;
    void rebuildLink();
};

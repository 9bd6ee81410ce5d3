/*
 * Shows the countdown text in a label beside a "resend the code" link. The link's colour, cursor,
 * focus policy and tooltip are set only when it is built, so setTimerText builds a new link
 * whenever the text moves into or out of the prompt. tapLink checks the active state again before
 * running the resend action.
 */
#include "screens/login/ResendCountdownRow.h"

#include <QBoxLayout>
#include <QLabel>

#include "viewkit/NamedColors.h"
#include "viewkit/Styles.h"
#include "viewkit/TextLinkRow.h"
#include "viewkit/Fonts.h"
#include "viewkit/MarkupLabel.h"

// The link is active exactly when the label text equals this string.
const QString ResendCountdownRow::prompt = QStringLiteral("didn't get the code, hit →");

ResendCountdownRow::ResendCountdownRow(std::function<void()> onResend, bool vertical, QWidget *parent)
    : KitView(parent), m_onResend(std::move(onResend)), m_vertical(vertical), m_time(new QLabel(this))
{
    setObjectName(QStringLiteral("resendCountdown"));
    m_time->setObjectName(QStringLiteral("timerText"));
    m_time->setText(m_text);
    m_time->setWordWrap(true);
    // Vertical puts the link under the time; side by side, the time label takes the spare width.
    QBoxLayout *outer = vertical ? static_cast<QBoxLayout *>(new QVBoxLayout(this))
                                 : static_cast<QBoxLayout *>(new QHBoxLayout(this));
    outer->setContentsMargins(8, 4, 8, 4);
    outer->setSpacing(vertical ? 2 : 8);
    outer->addWidget(m_time, vertical ? 0 : 1);
    m_linkRow = new QHBoxLayout;
    m_linkRow->setContentsMargins(0, 0, 0, 0);
    // The stretch before the link pushes it to the right edge in the vertical layout.
    if (vertical)
        m_linkRow->addStretch(1);
    outer->addLayout(m_linkRow);
    rebuildLink();
    restyle();
}

void ResendCountdownRow::setTimerText(const QString &text)
{
    m_text = text;
    m_time->setText(text);
    // Going from "00:59" to "00:58" only changes the label; going from "00:01" to the prompt
    // builds a new link.
    if (isLinkActive() != m_linkBuiltActive)
        rebuildLink();
}

void ResendCountdownRow::tapLink()
{
    if (isLinkActive() && m_onResend)
        m_onResend();
}

void ResendCountdownRow::rebuildLink()
{
    // Stored so that setTimerText can tell when the active state changes.
    m_linkBuiltActive = isLinkActive();
    // The new link takes the old one's place in the Tab order (a new child would go last).
    QWidget *before = nullptr;
    if (m_link) {
        // Walks backward through the focus chain to the nearest focusable widget outside the old
        // link, stopping after a full loop or at the window.
        for (QWidget *w = m_link->link()->previousInFocusChain(); w && w != m_link->link() && w != window();
             w = w->previousInFocusChain()) {
            if (w->focusPolicy() != Qt::NoFocus && !m_link->isAncestorOf(w)) {
                before = w;
                break;
            }
        }
    }
    if (m_link) {
        // Out of the row at once; it may be running its own click.
        m_link->hide();
        m_link->setParent(nullptr);
        m_link->deleteLater();
    }
    m_link = new TextLinkRow(QString(), QStringLiteral("resend the code"), [this] { tapLink(); },
                                  m_linkBuiltActive ? NamedColors::blue() : NamedColors::grey(), this);
    m_link->setObjectName(QStringLiteral("resendLink"));
    m_link->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    m_link->link()->setCursor(m_linkBuiltActive ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Like a disabled button, the link is no Tab stop while it cannot be used.
    m_link->link()->setFocusPolicy(m_linkBuiltActive ? Qt::StrongFocus : Qt::NoFocus);
    m_link->setToolTip(m_linkBuiltActive ? QString() : QStringLiteral("A new code can be requested when the countdown ends"));
    m_linkRow->addWidget(m_link);
    // The Tab order is set only when the new link is a Tab stop; an inactive link takes no focus.
    if (before && m_linkBuiltActive)
        QWidget::setTabOrder(before, m_link->link());
}

void ResendCountdownRow::restyle()
{
    m_time->setFont(Fonts::abeezee(16, 500));
    QPalette palette = m_time->palette();
    // The time text takes its colour from the current theme.
    palette.setColor(QPalette::WindowText, Styles::titleWidetColor(this));
    m_time->setPalette(palette);
}

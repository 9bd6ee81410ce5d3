#include "viewkit/TextLinkRow.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>

#include "viewkit/AccessibleControl.h"
#include "viewkit/NamedColors.h"
#include "viewkit/Styles.h"
#include "viewkit/Fonts.h"
#include "viewkit/MarkupLabel.h"
#include "viewkit/ReadableFill.h"

TextLinkRow::TextLinkRow(const QString &leadingText, const QString &linkText, std::function<void()> onTap,
                                   QColor linkColor, QWidget *parent)
    : KitView(parent), m_leadingText(leadingText), m_linkText(linkText), m_onTap(std::move(onTap)),
      m_linkColor(linkColor), m_leading(new MarkupLabel(this)), m_link(new MarkupLabel(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(0);
    row->addStretch(1);
    m_leading->setObjectName(QStringLiteral("leadingText"));
    m_link->setObjectName(QStringLiteral("linkText"));
    m_leading->setMaxLines(1);
    m_link->setMaxLines(1);
    m_link->setCursor(Qt::PointingHandCursor);
    // A link is a control: Tab reaches it and Enter or Space follows it.
    m_link->setFocusPolicy(Qt::StrongFocus);
    AccessibleControl::setRole(m_link, QAccessible::Link);
    m_link->setAccessibleName(linkText);
    m_link->installEventFilter(this);
    row->addWidget(m_leading);
    row->addWidget(m_link);
    row->addStretch(1);
    restyle();
}

bool TextLinkRow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_link && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && m_link->rect().contains(mouse->position().toPoint()) && m_onTap)
            m_onTap();
        return true;
    }
    if (watched == m_link) {
        switch (event->type()) {
        case QEvent::ShortcutOverride: {
            // A focused link keeps Enter for itself rather than the form's confirm shortcut.
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                event->accept();
                return true;
            }
            break;
        }
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                if (m_onTap)
                    m_onTap();
                return true;
            }
            break;
        }
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            restyle();
            break;
        default:
            break;
        }
    }
    return KitView::eventFilter(watched, event);
}

void TextLinkRow::restyle()
{
    const QFont font = Fonts::abeezee(16, 500);
    // The space stays even when there is no leading text.
    m_leading->setRuns({{m_leadingText + QLatin1Char(' '), font, Styles::lightDarkGreyColor(this)}});
    QFont linkFont = font;
    linkFont.setWeight(QFont::Bold);
    // The focused link is underlined, as a browser shows it.
    linkFont.setUnderline(m_link->hasFocus());
    // A caller's colour is kept in its hue but made readable on cards and on the page alike.
    const QColor link = m_linkColor.isValid()
        ? ReadableFill::textOn(ReadableFill::textOn(m_linkColor, Styles::cardColor(this)),
                               Styles::scaffoldBackgroundColor(this))
        : Styles::linkTextColor(this);
    m_link->setRuns({{m_linkText, linkFont, link}});
    m_leading->setFixedWidth(m_leading->sizeHint().width());
    m_link->setFixedWidth(m_link->sizeHint().width());
}

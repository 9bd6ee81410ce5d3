/*
 * Shows a one-line label with an optional icon, swaps the icon for a wave of dots while a press is
 * loading, and paints a faint rounded hover fill and the focus ring. restyle works out the
 * colours, the icon pixmap and the width cap from the theme and the window width.
 */
#include "viewkit/CardLinkButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "viewkit/NamedColors.h"
#include "viewkit/Styles.h"
#include "viewkit/DotsWave.h"
#include "viewkit/Fonts.h"
#include "viewkit/Icons.h"
#include "viewkit/MarkupLabel.h"
#include "viewkit/WindowSize.h"
#include "viewkit/ReadableFill.h"

CardLinkButton::CardLinkButton(const QString &text, PressAction onPressed, const QString &icon,
                                           bool showIcon, QColor textColor, QColor iconColor, bool withLoading,
                                           QWidget *parent)
    : LoadingButton(std::move(onPressed), withLoading, timeout, false, parent), m_text(text), m_iconName(icon),
      m_showIcon(showIcon && !icon.isEmpty()), m_textColor(textColor), m_iconColor(iconColor),
      m_label(new MarkupLabel(this)), m_dots(new DotsWave(NamedColors::blue(), 20, this))
{
    setObjectName(QStringLiteral("customCardTextButton"));
    setAccessibleText(text);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 8, 6);
    row->setSpacing(0);
    m_label->setMaxLines(1);
    row->addWidget(m_label, 1);
    if (m_showIcon) {
        m_icon = new QLabel(this);
        m_icon->setFixedSize(22, 22);
        row->addWidget(m_icon, 0, Qt::AlignVCenter);
        row->addWidget(m_dots, 0, Qt::AlignVCenter);
    }
    m_dots->hide();
    restyle();
}

QSize CardLinkButton::sizeHint() const
{
    QSize hint = LoadingButton::sizeHint();
    // At most nine tenths of the window's width.
    const int cap = qRound(WindowSize::width(this) * 0.9);
    // A width of zero or less leaves the hint uncapped; with a 1000 px window the hint is capped
    // at 900.
    if (cap > 0)
        hint.setWidth(qMin(hint.width(), cap));
    return hint;
}

void CardLinkButton::showLoading(bool loading)
{
    // Without an icon the dots are never shown, so a loading button keeps only its label.
    if (!m_showIcon)
        return;
    m_icon->setVisible(!loading);
    m_dots->setVisible(loading);
}

void CardLinkButton::restyle()
{
    const QColor text = m_textColor.isValid() ? ReadableFill::textOn(m_textColor, Styles::cardColor(this))
                                             : Styles::lightDarkGreyColor(this);
    const QColor icon = m_iconColor.isValid() ? m_iconColor : Styles::lightDarkGreyColor(this);
    // The two trailing spaces keep a gap between the text and the icon, because the row has no
    // spacing.
    m_label->setRuns({{m_text + QStringLiteral("  "), Fonts::abeezee(16, 600), text}});
    if (m_icon)
        m_icon->setPixmap(Icons::pixmap(m_iconName, icon, 22, 2.0));
    // Never below 60 px, so a zero window width still leaves the button some room.
    setMaximumWidth(qMax(60, qRound(WindowSize::width(this) * 0.9)));
    updateGeometry();
}

void CardLinkButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse()) {
        QColor hover = Styles::lightDarkGreyColor(this);
        hover.setAlphaF(0.08);
        paintGradient(painter, {hover, hover}, {0, 0}, {1, 1}, 25);
    }
    paintFocus(painter, 25);
}

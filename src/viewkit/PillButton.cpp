/*
 * A pill-shaped LoadingButton with an icon, a dot animation and white text in one row. The colours
 * go through ReadableFill::underWhiteText, so white text reads on them. An empty list means two
 * blueAccent stops. showLoading swaps the icon for the dots while busy. restyle sets margins by
 * width class. paintEvent draws the gradient, grey while loading, and the focus ring.
 */
#include "viewkit/PillButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "viewkit/NamedColors.h"
#include "viewkit/Responsive.h"
#include "viewkit/HalfTriangleDots.h"
#include "viewkit/Icons.h"
#include "viewkit/LeadingWidget.h"
#include "viewkit/ReadableFill.h"

PillButton::PillButton(const QString &text, const QString &icon, PressAction onPressed, bool showIcon,
                                   QList<QColor> colors, bool withLoading, QWidget *parent)
    : LoadingButton(std::move(onPressed), withLoading, timeout, false, parent),
      m_colors(ReadableFill::underWhiteText(colors.isEmpty() ? QList<QColor>{NamedColors::blueAccent(), NamedColors::blueAccent()} : colors)),
      m_showIcon(showIcon), m_icon(new QLabel(this)), m_text(new LeadingWidget(text, Qt::white, this)),
      m_dots(new HalfTriangleDots(Qt::white, 25, this))
{
    setObjectName(QStringLiteral("customIconButton"));
    setAccessibleText(text);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setSpacing(8);
    m_icon->setPixmap(Icons::pixmap(icon, Qt::white, 24, 2.0));
    m_icon->setFixedSize(24, 24);
    // With showIcon false, neither the icon nor the dots ever show, because showLoading also
    // checks m_showIcon.
    m_icon->setVisible(showIcon);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    row->addWidget(m_dots, 0, Qt::AlignVCenter);
    m_text->setVerticalMargins(0);
    row->addWidget(m_text, 0, Qt::AlignVCenter);
    // The dots and the icon share one slot in the row; only one is visible at a time.
    m_dots->hide();
    // restyle runs last because it reaches the layout through layout(), which exists only after
    // the row is made.
    restyle();
}

void PillButton::showLoading(bool loading)
{
    m_icon->setVisible(m_showIcon && !loading);
    m_dots->setVisible(m_showIcon && loading);
}

void PillButton::restyle()
{
    const bool desktop = Responsive::isDesktop(this);
    // Desktop margins are twice those used at smaller width classes.
    layout()->setContentsMargins(desktop ? QMargins(20, 10, 20, 10) : QMargins(10, 5, 10, 5));
}

void PillButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Both gradient stops turn grey while busy, whatever the configured colours.
    const QList<QColor> colors = isLoading() ? QList<QColor>{NamedColors::grey(), NamedColors::grey()} : m_colors;
    paintGradient(painter, colors, {1, 1}, {0, 0}, 25);
    paintFocus(painter, 25);
}

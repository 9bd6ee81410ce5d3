/*
 * A `LoadingButton` that shows a centred white title, an optional outlined badge, and a dots
 * animation hidden until loading. `showLoading` swaps the title and badge for the dots.
 * `paintEvent` draws the gradient only when not loading and paints the focus in both cases.
 */
#include "viewkit/simpleIconButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "shell/NamedColors.h"
#include "shell/Responsive.h"
#include "viewkit/Fonts.h"
#include "viewkit/HalfTriangleDots.h"
#include "viewkit/TitleWidget.h"

simpleIconButton::simpleIconButton(const QString &text, const QString &badge, PressAction onPressed,
                                   QList<QColor> colors, bool withLoading, QWidget *parent)
    : LoadingButton(std::move(onPressed), withLoading, timeout, false, parent),
      m_colors(colors.isEmpty() ? QList<QColor>{NamedColors::blueAccent(), NamedColors::blueAccent()} : std::move(colors)),
      m_title(new TitleWidget(text, false, Qt::white, this)), m_dots(new HalfTriangleDots(NamedColors::blue(), 45, this))
{
    setObjectName(QStringLiteral("simpleIconButton"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(8);
    row->addStretch(1);
    m_title->setVerticalMargins(8);
    row->addWidget(m_title);
    if (!badge.isEmpty()) {
        m_badge = new QLabel(badge, this);
        m_badge->setObjectName(QStringLiteral("badge"));
        m_badge->setFont(Fonts::abeezee(14, 700));
        m_badge->setStyleSheet(QStringLiteral(
            "QLabel { color: white; border: 1px solid white; border-radius: 12px; padding: 2px 8px; background: transparent; }"));
        row->addWidget(m_badge, 0, Qt::AlignVCenter);
    }
    row->addWidget(m_dots, 0, Qt::AlignVCenter);
    row->addStretch(1);
    // The dots stay hidden until `showLoading(true)`.
    m_dots->hide();
    restyle();
}

void simpleIconButton::showLoading(bool loading)
{
    m_title->setVisible(!loading);
    if (m_badge)
        m_badge->setVisible(!loading);
    m_dots->setVisible(loading);
}

void simpleIconButton::restyle()
{
    // Dots are 45 on desktop and 35 otherwise.
    m_dots->setDotSize(Responsive::isDesktop(this) ? 45 : 35);
    // Keep the height steady while the text is swapped for the animation.
    setMinimumHeight(qMax(m_title->sizeHint().height(), 45));
}

void simpleIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isLoading())
        paintGradient(painter, m_colors, {1, 1}, {0, 0}, 25);
    paintFocus(painter, 25);
}

/*
 * Draws a pill-shaped gradient button with its title and an optional badge centred between two
 * stretches, and swaps them for a dot animation while the inherited loading state is on.
 * LoadingButton reports that state through showLoading. restyle sizes the dots and keeps the
 * height steady during the swap. paintEvent leaves out the gradient while loading and always draws
 * the focus ring.
 */
#include "viewkit/GradientButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "viewkit/NamedColors.h"
#include "viewkit/Responsive.h"
#include "viewkit/Fonts.h"
#include "viewkit/HalfTriangleDots.h"
#include "viewkit/TitleText.h"
#include "viewkit/ReadableFill.h"

namespace {

// White text in a white-bordered pill. Painted, because a style sheet draws square corners
// whenever the radius exceeds half the box's height.
class Badge : public QLabel
{
public:
    Badge(const QString &text, QWidget *parent) : QLabel(text, parent)
    {
        setAlignment(Qt::AlignCenter);
    }
    // The height is the font height plus 6 px. The width covers the text plus 18 px but never
    // falls below the height, so a short text gives a circle: a 20 px font with 30 px of text
    // gives 48 × 26.
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        const int h = metrics.height() + 6;
        return {qMax(h, metrics.horizontalAdvance(text()) + 18), h};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset keeps the 1.2 px border inside the widget. Capping the radius at
        // half the height makes the ends fully round.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const qreal radius = qMin<qreal>(12, box.height() / 2);
        painter.setPen(QPen(Qt::white, 1.2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box, radius, radius);
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

} // namespace

// An empty colour list falls back to two equal blueAccent stops, and ReadableFill then adjusts the
// list before it is kept.
GradientButton::GradientButton(const QString &text, const QString &badge, PressAction onPressed,
                                   QList<QColor> colors, bool withLoading, QWidget *parent)
    : LoadingButton(std::move(onPressed), withLoading, timeout, false, parent),
      m_colors(ReadableFill::underWhiteText(colors.isEmpty() ? QList<QColor>{NamedColors::blueAccent(), NamedColors::blueAccent()} : colors)),
      m_title(new TitleText(text, false, Qt::white, this)), m_dots(new HalfTriangleDots(NamedColors::blue(), 45, this))
{
    setObjectName(QStringLiteral("simpleIconButton"));
    // A reader hears the badge in brackets after the title, so "Send" with badge "3" is read as
    // "Send (3)".
    setAccessibleText(badge.isEmpty() ? text : text + QStringLiteral(" (") + badge + QLatin1Char(')'));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(8);
    row->addStretch(1);
    m_title->setVerticalMargins(8);
    row->addWidget(m_title);
    if (!badge.isEmpty()) {
        m_badge = new Badge(badge, this);
        m_badge->setObjectName(QStringLiteral("badge"));
        m_badge->setFont(Fonts::abeezee(14, 700));
        row->addWidget(m_badge, 0, Qt::AlignVCenter);
    }
    row->addWidget(m_dots, 0, Qt::AlignVCenter);
    row->addStretch(1);
    // The dots appear only while loading. The restyle call below sets their size and the minimum
    // height for the current width class.
    m_dots->hide();
    restyle();
}

void GradientButton::showLoading(bool loading)
{
    m_title->setVisible(!loading);
    if (m_badge)
        m_badge->setVisible(!loading);
    m_dots->setVisible(loading);
}

void GradientButton::restyle()
{
    // The dots are 45 px on a desktop window and 35 px otherwise, and the minimum height never
    // drops below 45.
    m_dots->setDotSize(Responsive::isDesktop(this) ? 45 : 35);
    // Keep the height steady while the text is swapped for the animation.
    setMinimumHeight(qMax(m_title->sizeHint().height(), 45));
}

void GradientButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // While loading, only the dots and the focus ring show on a bare background.
    if (!isLoading())
        paintGradient(painter, m_colors, {1, 1}, {0, 0}, 25);
    paintFocus(painter, 25);
}

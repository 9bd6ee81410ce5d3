/*
 * Paints a card with an animated outer gradient and a static inner one, and stacks a one-line
 * title, an optional body text and a right-aligned link in a column. A looping QVariantAnimation
 * runs from 0 to 1 once every lapMs while the card is shown and repaints on each step. paintEvent
 * maps that value through gradientStart to place the outer gradient. A box shadow is drawn around
 * outerRect, the same rectangle the gradients fill.
 */
#include "viewkit/MessageCard.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "viewkit/BoxShadow.h"
#include "viewkit/CardLinkButton.h"
#include "viewkit/DetailText.h"
#include "viewkit/Fonts.h"
#include "viewkit/MarkupLabel.h"

namespace {
constexpr int pad = 3;
constexpr int side = 4;
constexpr qreal radius = 12;
}

MessageCard::MessageCard(const QString &title, const QString &text, QList<QColor> colors,
                         std::function<void()> onMoreInfo, QWidget *parent)
    : KitView(parent), m_colors(std::move(colors))
{
    setObjectName(QStringLiteral("messageCard"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The colour list is padded to at least two entries, so the stop positions i / (size - 1) in
    // paintEvent never divide by zero.
    if (m_colors.isEmpty())
        m_colors = {Qt::blue, Qt::blue};
    if (m_colors.size() == 1)
        m_colors.append(m_colors.constFirst());

    auto *column = new QVBoxLayout(this);
    // Outer padding 3 + inner padding 3, then room for the text.
    column->setContentsMargins(side + 2 * pad + 12, 2 * pad + 8, side + 2 * pad + 8, 2 * pad + 6);
    column->setSpacing(2);
    auto *titleLabel = new MarkupLabel(this);
    titleLabel->setObjectName(QStringLiteral("messageCardTitle"));
    titleLabel->setMaxLines(1);
    titleLabel->setRuns({{title, Fonts::standard(18, 700), Qt::white}});
    column->addWidget(titleLabel);
    if (!text.isEmpty()) {
        DetailTextOptions options;
        options.isSmall = true;
        options.color = Qt::white;
        options.maxLines = 2;
        auto *body = new DetailText(text, options, this);
        body->setObjectName(QStringLiteral("messageCardText"));
        body->setVerticalMargins(2);
        column->addWidget(body);
    }
    auto *link = new CardLinkButton(
        QStringLiteral("more info ..."),
        [onMoreInfo = std::move(onMoreInfo)](const std::function<void()> &) {
            if (onMoreInfo)
                onMoreInfo();
        },
        QStringLiteral("arrowForward"), true, Qt::white, Qt::white, false, this);
    link->setObjectName(QStringLiteral("moreInfo"));
    column->addWidget(link, 0, Qt::AlignRight);

    // The shadow asks outerRect on each draw, so it follows the card's size.
    setGraphicsEffect(new BoxShadowEffect({5 * 2, {0, 3}, QColor(158, 158, 158, 51)},
                                          [this] { return outerRect(); }, radius, this));

    m_lap.setStartValue(0.0);
    m_lap.setEndValue(1.0);
    m_lap.setDuration(lapMs);
    // A loop count of -1 repeats the lap without end until hideEvent stops it.
    m_lap.setLoopCount(-1);
    connect(&m_lap, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

QPointF MessageCard::gradientStart(qreal lap)
{
    // Top-left, top-right, bottom-right, bottom-left and back, each quarter the same time.
    static const QPointF corners[5] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    // Only the fractional part is used, so lap 1.25 acts like 0.25. For lap 0.6, scaled is 2.4, i
    // is 2 and f is 0.4, giving (1,1) + ((0,1) - (1,1)) * 0.4 = (0.6, 1).
    lap = lap - std::floor(lap);
    const qreal scaled = lap * 4;
    // The upper bound of 3 keeps corners[i + 1] inside the five-entry table even if rounding
    // brings scaled up to 4.
    const int i = qBound(0, int(scaled), 3);
    const qreal f = scaled - i;
    return corners[i] + (corners[i + 1] - corners[i]) * f;
}

void MessageCard::showEvent(QShowEvent *event)
{
    KitView::showEvent(event);
    // The animation runs only while the card is shown, so hidden cards cause no repaints.
    m_lap.start();
}

void MessageCard::hideEvent(QHideEvent *event)
{
    KitView::hideEvent(event);
    m_lap.stop();
}

QRectF MessageCard::outerRect() const
{
    // Inset so that neighbouring cards keep a gap and the shadow is not cut.
    return QRectF(rect()).adjusted(side, 1, -side, -4);
}

void MessageCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF outer = outerRect();
    const QPointF start = gradientStart(m_lap.currentValue().toDouble());
    // The end point mirrors the start through the centre, so start (0.6, 1) gives end (0.4, 0).
    const QPointF end(1 - start.x(), 1 - start.y());
    auto at = [&](const QRectF &r, QPointF p) { return QPointF(r.left() + p.x() * r.width(), r.top() + p.y() * r.height()); };
    QLinearGradient travelling(at(outer, start), at(outer, end));
    for (qsizetype i = 0; i < m_colors.size(); ++i)
        travelling.setColorAt(qreal(i) / (m_colors.size() - 1), m_colors[i]);
    QPainterPath outerPath;
    outerPath.addRoundedRect(outer, radius, radius);
    painter.fillPath(outerPath, travelling);

    // The inner box is inset by pad, so only a 3 px rim of the travelling gradient stays visible
    // around the static left-to-right gradient.
    const QRectF inner = outer.adjusted(pad, pad, -pad, -pad);
    QLinearGradient across(inner.topLeft(), inner.topRight());
    for (qsizetype i = 0; i < m_colors.size(); ++i)
        across.setColorAt(qreal(i) / (m_colors.size() - 1), m_colors[i]);
    QPainterPath innerPath;
    innerPath.addRoundedRect(inner, radius, radius);
    painter.fillPath(innerPath, across);
}

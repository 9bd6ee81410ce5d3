/*
 * Hosts a MarkupLabel in one horizontal row and paints an optional rounded background behind it.
 * restyle parses m_text with Markup::parseText, has the subclass style the runs for the current
 * width class, and sets row margins, label padding and label height from the virtual hooks.
 * setText and setVerticalMargins go through restyle, while alignment and fill changes only move
 * the label within the row.
 */
#include "viewkit/MarkupView.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include "viewkit/Responsive.h"
#include "viewkit/Styles.h"
#include "viewkit/MarkupLabel.h"

MarkupView::MarkupView(const QString &text, QWidget *parent)
    : KitView(parent), m_text(text), m_label(new MarkupLabel(this)), m_row(new QHBoxLayout(this))
{
    m_row->setSpacing(0);
    // Starting margins of 10 above and below; restyle replaces them with the width-class value.
    m_row->setContentsMargins(0, 10, 0, 10);
    placeLabel();
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void MarkupView::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    restyle();
}

void MarkupView::setBoxAlignment(Qt::Alignment alignment)
{
    // Only the horizontal bits are kept, because placeLabel always adds AlignVCenter itself.
    m_boxAlignment = alignment & Qt::AlignHorizontal_Mask;
    placeLabel();
}

void MarkupView::setFillWidth(bool fill)
{
    m_fill = fill;
    placeLabel();
}

void MarkupView::setVerticalMargins(int margins)
{
    m_verticalMargins = margins;
    restyle();
}

void MarkupView::placeLabel()
{
    // The label is removed first so that repeated calls re-add it with the new stretch or
    // alignment instead of adding it twice.
    m_row->removeWidget(m_label);
    if (m_fill)
        m_row->addWidget(m_label, 1);
    else
        m_row->addWidget(m_label, 0, m_boxAlignment | Qt::AlignVCenter);
}

QColor MarkupView::resolvedColor(const QColor &color) const
{
    return color.isValid() ? color : Styles::titleWidetColor(this);
}

void MarkupView::restyle()
{
    const WidthClass widthClass = Responsive::widthClass(this);
    // A negative m_verticalMargins means no override, so a mobile width class gets 7 and any other
    // gets 10.
    const int v = m_verticalMargins >= 0 ? m_verticalMargins : (widthClass == WidthClass::Mobile ? 7 : 10);
    const QColor box = boxColor();
    // With a visible box the text gets 8 px of side padding, matching the 8 px corner radius drawn
    // in paintEvent.
    const int h = box.isValid() ? 8 : 0;
    m_row->setContentsMargins(0, v, 0, v);
    m_label->setRuns(styleRuns(Markup::parseText(m_text), widthClass));
    m_label->setContentsMargins(h, 0, h, 0);
    const int fixed = fixedBoxHeight(widthClass);
    if (fixed > 0)
        m_label->setFixedHeight(fixed);
    else
        m_label->setMinimumHeight(0), m_label->setMaximumHeight(QWIDGETSIZE_MAX);
    updateGeometry();
}

void MarkupView::paintEvent(QPaintEvent *)
{
    const QColor box = boxColor();
    // A missing or fully transparent box colour paints nothing.
    if (!box.isValid() || box.alpha() == 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(m_label->geometry()), 8, 8);
    painter.fillPath(path, box);
}

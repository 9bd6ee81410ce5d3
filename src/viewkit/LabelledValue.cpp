/*
 * Builds a two-line column of MarkupLabels whose font sizes follow the window's width class and
 * whose gap follows the window height. The constructor lays out stretch, label, gap, value and
 * stretch, so the pair sits in the middle of whatever height the view gets. restyle() then fills
 * both labels from the stored texts. KitView calls restyle() again when the theme, window or width
 * class changes.
 */
#include "viewkit/LabelledValue.h"

#include <QVBoxLayout>

#include "viewkit/Responsive.h"
#include "viewkit/Styles.h"
#include "viewkit/Fonts.h"
#include "viewkit/MarkupLabel.h"
#include "viewkit/WindowSize.h"

LabelledValue::LabelledValue(const QString &label, const QString &value, QWidget *parent)
    : KitView(parent), m_labelText(label), m_valueText(value), m_label(new MarkupLabel(this)),
      m_value(new MarkupLabel(this)), m_gap(new QWidget(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The equal stretches above and below take any spare height, which centres the label, gap and
    // value vertically.
    column->addStretch(1);
    m_label->setObjectName(QStringLiteral("totalLabel"));
    m_value->setObjectName(QStringLiteral("totalValue"));
    // Only the label is capped at one line here.
    m_label->setMaxLines(1);
    m_label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_value->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    column->addWidget(m_label);
    column->addWidget(m_gap);
    column->addWidget(m_value);
    column->addStretch(1);
    // Styles once at construction, so both labels have text and a size before the first show;
    // KitView restyles again on polish and show.
    restyle();
}

// Desktop gives 20 and tablet 10; mobile and any other value fall through to 16.
int LabelledValue::labelSizeFor(WidthClass widthClass)
{
    switch (widthClass) {
    case WidthClass::Desktop:
        return 20;
    case WidthClass::Tablet:
        return 10;
    case WidthClass::Mobile:
        break;
    }
    return 16;
}

// Desktop gives 26 and tablet 18; mobile and any other value fall through to 19.
int LabelledValue::valueSizeFor(WidthClass widthClass)
{
    switch (widthClass) {
    case WidthClass::Desktop:
        return 26;
    case WidthClass::Tablet:
        return 18;
    case WidthClass::Mobile:
        break;
    }
    return 19;
}

void LabelledValue::restyle()
{
    const WidthClass widthClass = Responsive::widthClass(this);
    // The runs are rebuilt from the stored strings each time. When only the colours change,
    // MarkupLabel::setRuns keeps the size and skips the full relayout.
    m_label->setRuns({{m_labelText, Fonts::standard(labelSizeFor(widthClass)), Styles::lightDarkGreyColor(this)}});
    m_value->setRuns({{m_valueText, Fonts::standard(valueSizeFor(widthClass), 700), Styles::onSurfaceColor(this)}});
    // The gap is 2% of WindowSize::height, e.g. 800 px gives qRound(16.0) = 16 px.
    m_gap->setFixedHeight(qRound(WindowSize::height(this) * 0.02));
}

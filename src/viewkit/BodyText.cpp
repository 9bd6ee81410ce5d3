/*
 * Gives MarkupView the styles, box colour and fixed height of body text. The point size comes from
 * the compact flag and the width class. Emphasised runs are two points larger, bold and
 * link-coloured, and the other runs use the body colour.
 */
#include "viewkit/BodyText.h"

#include "viewkit/NamedColors.h"
#include "viewkit/Styles.h"
#include "viewkit/Fonts.h"
#include "viewkit/MarkupLabel.h"

BodyText::BodyText(const QString &text, bool compact, bool limited, QWidget *parent)
    : MarkupView(text, parent), m_compact(compact), m_limited(limited)
{
    setFillWidth(true);
    // Limited text is capped at two lines, which matches the height fixedBoxHeight reserves for
    // it.
    label()->setMaxLines(limited ? 2 : 0);
    restyle();
}

int BodyText::sizeFor(bool compact, WidthClass widthClass)
{
    // Compact text is 22 on Desktop and 16 elsewhere; otherwise Desktop is 24, Tablet 16 and
    // Mobile falls through to 19.
    if (compact)
        return widthClass == WidthClass::Desktop ? 22 : 16;
    switch (widthClass) {
    case WidthClass::Desktop:
        return 24;
    case WidthClass::Tablet:
        return 16;
    case WidthClass::Mobile:
        break;
    }
    return 19;
}

QList<StyledRun> BodyText::styleRuns(const QList<TextRun> &runs, WidthClass widthClass) const
{
    const int s = sizeFor(m_compact, widthClass);
    QList<StyledRun> styled;
    for (const auto &run : runs) {
        if (run.emphasised)
            styled.append({run.text, Fonts::abeezee(s + 2, 700), Styles::linkTextColor(this)});
        else
            styled.append({run.text, Fonts::abeezee(s, 500), Styles::bodyTextColor(this)});
    }
    return styled;
}

QColor BodyText::boxColor() const
{
    return Styles::cardColor(this);
}

int BodyText::fixedBoxHeight(WidthClass widthClass) const
{
    // Limited, non-compact text on Desktop gets qRound(2.9 × 24) = 70; unlimited text returns 0.
    return m_limited ? qRound(2.9 * sizeFor(m_compact, widthClass)) : 0;
}

/*
 * Styles a one-line Capriola title. Plain runs use the size from `sizeFor` at weight 700 in the
 * chosen colour; emphasised runs are 4 smaller at weight 600 in the positive text colour.
 */
#include "viewkit/TitleText.h"

#include "viewkit/NamedColors.h"
#include "viewkit/Fonts.h"
#include "viewkit/MarkupLabel.h"
#include "viewkit/Styles.h"

TitleText::TitleText(const QString &text, bool isHeader, QColor color, QWidget *parent)
    : MarkupView(text, parent), m_isHeader(isHeader), m_color(color)
{
    label()->setMaxLines(1);
    restyle();
}

// Headers are 24 at every width. Other titles are 28 on desktop, 26 on tablet, and 20 on mobile,
// which leaves the switch to reach the final return.
int TitleText::sizeFor(bool isHeader, WidthClass widthClass)
{
    if (isHeader)
        return 24;
    switch (widthClass) {
    case WidthClass::Desktop:
        return 28;
    case WidthClass::Tablet:
        return 26;
    case WidthClass::Mobile:
        break;
    }
    return 20;
}

QList<StyledRun> TitleText::styleRuns(const QList<TextRun> &runs, WidthClass widthClass) const
{
    const int s = sizeFor(m_isHeader, widthClass);
    QList<StyledRun> styled;
    for (const auto &run : runs) {
        if (run.emphasised)
            styled.append({run.text, Fonts::capriola(s - 4, 600), Styles::positiveTextColor(this)});
        else
            styled.append({run.text, Fonts::capriola(s, 700), resolvedColor(m_color)});
    }
    return styled;
}

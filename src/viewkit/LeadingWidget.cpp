/*
 * Styles the runs of a MarkupView as one light line. Emphasised runs are medium weight in the
 * positive colour. Plain runs before the last emphasis use the standard face, and plain runs after
 * it use ABeeZee. All runs take a size chosen by width class.
 */
#include "viewkit/LeadingWidget.h"

#include "viewkit/NamedColors.h"
#include "viewkit/Fonts.h"
#include "viewkit/MarkupLabel.h"
#include "viewkit/Styles.h"

LeadingWidget::LeadingWidget(const QString &text, QColor color, QWidget *parent)
    : MarkupView(text, parent), m_color(color)
{
    label()->setMaxLines(1);
    restyle();
}

// Desktop gives 26 and tablet 24; mobile and anything else give 18.
int LeadingWidget::sizeFor(WidthClass widthClass)
{
    switch (widthClass) {
    case WidthClass::Desktop:
        return 26;
    case WidthClass::Tablet:
        return 24;
    case WidthClass::Mobile:
        break;
    }
    return 18;
}

QList<StyledRun> LeadingWidget::styleRuns(const QList<TextRun> &runs, WidthClass widthClass) const
{
    const int s = sizeFor(widthClass);
    // With no emphasised run this stays -1, so every plain run counts as after it and is set in
    // ABeeZee. For runs plain, emphasised, plain: index 1 is the last emphasis, index 0 gets the
    // standard face and index 2 gets ABeeZee.
    qsizetype lastEmphasis = -1;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        if (runs[i].emphasised)
            lastEmphasis = i;
    }
    QList<StyledRun> styled;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const auto &run = runs[i];
        if (run.emphasised)
            styled.append({run.text, Fonts::standard(s, 500), Styles::positiveTextColor(this)});
        else if (i > lastEmphasis)
            styled.append({run.text, Fonts::abeezee(s, 200), resolvedColor(m_color)});
        else
            styled.append({run.text, Fonts::standard(s, 200), resolvedColor(m_color)});
    }
    return styled;
}

/*
 * Turns a MarkupView's parsed runs into ABeeZee fonts and colours. The size comes from the options
 * and the window's width class. The constructor chooses between filling the width and a box
 * alignment, then sets the line limit and text alignment and calls restyle. The colour setters
 * store the new colour and restyle, and styleRuns derives every font and colour again from
 * m_options each time it is called.
 */
#include "viewkit/DetailText.h"

#include "viewkit/NamedColors.h"
#include "viewkit/Fonts.h"
#include "viewkit/MarkupLabel.h"
#include "viewkit/ReadableFill.h"
#include "viewkit/Styles.h"

DetailText::DetailText(const QString &text, DetailTextOptions options, QWidget *parent)
    : MarkupView(text, parent), m_options(options)
{
    // Only a horizontal bit counts; a box alignment that is only vertical leaves the view filling
    // its width.
    if (m_options.boxAlignment & Qt::AlignHorizontal_Mask) {
        setFillWidth(false);
        setBoxAlignment(m_options.boxAlignment);
    } else {
        setFillWidth(true);
    }
    label()->setMaxLines(m_options.maxLines);
    label()->setAlignment(_mapAlignmentToTextAlign(m_options.alignment) | Qt::AlignVCenter);
    restyle();
}

void DetailText::setColor(const QColor &color)
{
    m_options.color = color;
    restyle();
}

void DetailText::setEmphasisColor(const QColor &color)
{
    m_options.emphasisColor = color;
    restyle();
}

Qt::Alignment DetailText::_mapAlignmentToTextAlign(Qt::Alignment alignment)
{
    // Right wins over centre, and justify or no bit falls back to left; the result is always a
    // single horizontal flag.
    if (alignment & Qt::AlignRight)
        return Qt::AlignRight;
    if (alignment & Qt::AlignHCenter)
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

// isLarge is checked before isSmall. Examples: default options on Tablet give 24, isSmall gives 15
// on every width class, and isLarge on Mobile gives 22.
int DetailText::sizeFor(const DetailTextOptions &options, WidthClass widthClass)
{
    if (options.isLarge)
        return widthClass == WidthClass::Desktop ? 28 : 22;
    if (options.isSmall)
        return 15;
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

QList<StyledRun> DetailText::styleRuns(const QList<TextRun> &runs, WidthClass widthClass) const
{
    const int s = sizeFor(m_options, widthClass);
    const QColor card = Styles::cardColor(this);
    const auto readable = [&](const QColor &c) { return m_options.readableOnCard ? ReadableFill::textOn(c, card) : c; };
    const QColor emphasis = readable(m_options.emphasisColor.isValid() ? m_options.emphasisColor : Styles::linkTextColor(this));
    const QColor plain = readable(resolvedColor(m_options.color));
    // Index of the last emphasised run, or -1 when there is none. Plain runs up to that run are
    // drawn at 600 and the ones after it at 500, unless isBold is set. Example: plain, emphasised,
    // plain gives 600, 500 at s + 4, then 500. With no emphasis at all, every run is 500.
    qsizetype lastEmphasis = -1;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        if (runs[i].emphasised)
            lastEmphasis = i;
    }
    QList<StyledRun> styled;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const auto &run = runs[i];
        if (run.emphasised) {
            // Emphasised runs are drawn 4 px larger than the plain ones.
            styled.append({run.text, Fonts::abeezee(s + 4, m_options.isBold ? 700 : 500), emphasis});
        } else {
            const int weight = m_options.isBold ? 700 : (i > lastEmphasis ? 500 : 600);
            styled.append({run.text, Fonts::abeezee(s, weight), plain});
        }
    }
    return styled;
}

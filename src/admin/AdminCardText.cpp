/*
 * Shows plain text as escaped markup in one style chosen by the options, so markup characters in
 * the text appear literally.
 */
#include "admin/AdminCardText.h"

#include "viewkit/Markup.h"
#include "viewkit/Fonts.h"
#include "viewkit/MarkupLabel.h"
#include "viewkit/ReadableFill.h"
#include "viewkit/Styles.h"

AdminCardText::AdminCardText(const QString &text, AdminCardTextOptions options, QWidget *parent)
    : MarkupView(Markup::escape(text), parent), m_options(options)
{
    setVerticalMargins(2);
    setBoxAlignment(m_options.alignment);
    label()->setAlignment(m_options.alignment | Qt::AlignVCenter);
    label()->setSingleLine(m_options.singleLine);
}

QList<StyledRun> AdminCardText::styleRuns(const QList<TextRun> &runs, WidthClass widthClass) const
{
    // Desktop windows use desktopSize; every other width class uses otherSize.
    const int size = widthClass == WidthClass::Desktop ? m_options.desktopSize : m_options.otherSize;
    // The cards' material greens, blues and oranges keep their hue but are made readable on the card.
    const QColor color = ReadableFill::textOn(resolvedColor(m_options.color), Styles::cardColor(this));
    QList<StyledRun> styled;
    for (const TextRun &run : runs)
        styled.append({run.text, Fonts::abeezee(size, run.emphasised ? 700 : m_options.weight), color});
    return styled;
}

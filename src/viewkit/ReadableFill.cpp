/*
 * WCAG relative luminance and contrast ratio. underWhiteText darkens a fill in 2% steps until
 * white text on it reaches 4.5 : 1. textOn does the same for a text colour, darkening or
 * lightening it by its background. Alpha is carried over unchanged, and invalid colours pass
 * through.
 */
#include "viewkit/ReadableFill.h"

#include <cmath>

namespace {

double linearChannel(double channel)
{
    // This is the sRGB transfer curve, from a 0–1 channel to linear light.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor &color)
{
    // These are the WCAG luminance weights for linear red, green and blue.
    return 0.2126 * linearChannel(color.redF()) + 0.7152 * linearChannel(color.greenF())
           + 0.0722 * linearChannel(color.blueF());
}

constexpr double bodyTextRatio = 4.5;

} // namespace

double ReadableFill::contrast(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The 0.05 offsets follow WCAG. For example, white and black give 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableFill::underWhiteText(const QColor &fill)
{
    const QColor white(Qt::white);
    if (!fill.isValid() || contrast(fill, white) >= bodyTextRatio)
        return fill;
    QColor shade = fill;
    // Lightness falls in small steps so the shade stays as close to the original as it can.
    for (int factor = 102; factor <= 400; factor += 2) {
        shade = fill.darker(factor);
        if (contrast(shade, white) >= bodyTextRatio)
            break;
    }
    // The fill's own alpha is set back on the shade.
    shade.setAlpha(fill.alpha());
    return shade;
}

QList<QColor> ReadableFill::underWhiteText(const QList<QColor> &fills)
{
    QList<QColor> shades;
    shades.reserve(fills.size());
    for (const QColor &fill : fills)
        shades.append(underWhiteText(fill));
    return shades;
}

QColor ReadableFill::textOn(const QColor &text, const QColor &background)
{
    if (!text.isValid() || !background.isValid() || contrast(text, background) >= bodyTextRatio)
        return text;
    // Below 0.18 luminance the text is lightened, otherwise darkened, stepping as underWhiteText
    // does.
    const bool darkBackground = relativeLuminance(background) < 0.18;
    QColor shade = text;
    for (int factor = 102; factor <= 400; factor += 2) {
        shade = darkBackground ? text.lighter(factor) : text.darker(factor);
        if (contrast(shade, background) >= bodyTextRatio)
            break;
    }
    shade.setAlpha(text.alpha());
    return shade;
}

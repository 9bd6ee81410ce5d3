#pragma once
// Fills that carry white text (buttons, banners, the selected chip) keep their hue but are
// darkened, if need be, until the text reads at 4.5 : 1; coloured text likewise on its background.
#include <QColor>
#include <QList>

namespace ReadableFill {

// WCAG contrast ratio of two opaque colours.
double contrast(const QColor &a, const QColor &b);
// The colour itself when white text on it reads at 4.5 : 1, else the lightest darker shade
// of the same hue that does.
QColor underWhiteText(const QColor &fill);
QList<QColor> underWhiteText(const QList<QColor> &fills);
// A coloured text darkened (on a light background) or lightened (on a dark one) until it
// reads at 4.5 : 1 there.
QColor textOn(const QColor &text, const QColor &background);

} // namespace ReadableFill

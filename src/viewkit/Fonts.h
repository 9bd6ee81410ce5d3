#pragma once
// The embedded typefaces (and the rest of the embedded assets, loaded on first use).
#include <QFont>

class Fonts
{
public:
    // Registers the resources and the two typefaces once; safe to call often.
    static void ensureLoaded();

    static QFont capriola(qreal pixelSize, int weight = 400);
    static QFont abeezee(qreal pixelSize, int weight = 400);
    // The application's default typeface.
    static QFont standard(qreal pixelSize, int weight = 400);
};

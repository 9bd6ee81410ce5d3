#pragma once
// The embedded typefaces (and the rest of the embedded assets, loaded on first use).
#include <QFont>

class Fonts
{
public:
    // Registers the resources and the two typefaces once; safe to call often.
    static void ensureLoaded();
    // Starts reading the system's font configuration on a worker thread (the longest step of the
    // first font use); ensureLoaded waits for it. Call once, before anything uses a font.
    static void readSystemFontsAside();
    // Waits for that reading; for the program's end.
    static void finishReading();

    static QFont capriola(qreal pixelSize, int weight = 400);
    static QFont abeezee(qreal pixelSize, int weight = 400);
    // The application's default typeface.
    static QFont standard(qreal pixelSize, int weight = 400);
};

#pragma once
// The embedded typefaces (and the rest of the embedded assets, loaded on first use).
#include <QFont>
#include <QList>

class QObject;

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

    // Makes the typeface of each font ready, one per pass of the event loop, while the program
    // waits (for the credential store, for the backend): the first layout that needs them finds
    // them made. Stops at the end of the list or when context goes.
    static void prepareAside(QObject *context, QList<QFont> fonts);

    static QFont capriola(qreal pixelSize, int weight = 400);
    static QFont abeezee(qreal pixelSize, int weight = 400);
    // The application's default typeface.
    static QFont standard(qreal pixelSize, int weight = 400);
};

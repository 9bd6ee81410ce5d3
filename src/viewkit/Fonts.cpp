#include "viewkit/Fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTimer>

#include <fontconfig/fontconfig.h>
#include <thread>

static void initAssetResources()
{
    Q_INIT_RESOURCE(assets);
}

namespace {

// Never destroyed: a program that leaves without finishReading must not end on a thread
// object that still runs.
std::thread &systemFontsReader()
{
    static auto *reader = new std::thread;
    return *reader;
}

QFont make(const QString &family, qreal pixelSize, int weight)
{
    Fonts::ensureLoaded();
    QFont font;
    // Emoji in colour where the system has a colour emoji typeface (asked for before the default
    // family, whose plain emoji would win); every other script falls back through the system's
    // font configuration (Persian, CJK).
    if (!family.isEmpty())
        font.setFamilies({family, QStringLiteral("Noto Color Emoji"), QStringLiteral("Segoe UI Emoji"),
                          QStringLiteral("Apple Color Emoji"), QGuiApplication::font().family()});
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setWeight(QFont::Weight(qBound(100, weight, 900)));
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

} // namespace

void Fonts::ensureLoaded()
{
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    // Qt's first use of the configuration must not run beside the reader: both would read it.
    finishReading();
    initAssetResources();
    QFontDatabase::addApplicationFont(QStringLiteral(":/assets/fonts/Capriola-Regular.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/assets/fonts/ABeeZee-Regular.ttf"));
}

void Fonts::readSystemFontsAside()
{
    std::thread &reader = systemFontsReader();
    if (reader.joinable())
        return;
    // FcInit parses the configuration files and loads the font caches into the process-wide
    // configuration, which Qt's font database then finds ready.
    reader = std::thread([] { FcInit(); });
}

void Fonts::finishReading()
{
    std::thread &reader = systemFontsReader();
    if (reader.joinable())
        reader.join();
}

void Fonts::prepareAside(QObject *context, QList<QFont> fonts)
{
    if (!context || fonts.isEmpty())
        return;
    ensureLoaded();
    auto *timer = new QTimer(context);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, fonts = std::move(fonts), next = qsizetype(0)]() mutable {
        // The metrics of a font make its typeface and open its file: the step a first layout
        // would otherwise take for each new size.
        QFontMetricsF(fonts.at(next)).height();
        if (++next == fonts.size())
            timer->deleteLater();
    });
    timer->start();
}

QFont Fonts::capriola(qreal pixelSize, int weight)
{
    return make(QStringLiteral("Capriola"), pixelSize, weight);
}

QFont Fonts::abeezee(qreal pixelSize, int weight)
{
    return make(QStringLiteral("ABeeZee"), pixelSize, weight);
}

QFont Fonts::standard(qreal pixelSize, int weight)
{
    return make(QString(), pixelSize, weight);
}

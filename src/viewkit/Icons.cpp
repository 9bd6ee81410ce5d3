#include "viewkit/Icons.h"

#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

#include "viewkit/Fonts.h"

QPixmap Icons::pixmap(const QString &name, const QColor &color, int size, qreal devicePixelRatio)
{
    Fonts::ensureLoaded();
    // Rendered for the densest screen, so that icons stay sharp at any scale factor.
    if (qGuiApp)
        devicePixelRatio = qMax(devicePixelRatio, qGuiApp->devicePixelRatio());
    static QHash<QString, QPixmap> cache;
    const QString key = name + QLatin1Char('|') + color.name(QColor::HexArgb) + QLatin1Char('|')
                        + QString::number(size) + QLatin1Char('|') + QString::number(devicePixelRatio);
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;

    const int px = qMax(1, qRound(size * devicePixelRatio));
    QPixmap pixmap(px, px);
    pixmap.fill(Qt::transparent);
    {
        QSvgRenderer renderer(QStringLiteral(":/assets/icons/%1.svg").arg(name));
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, px, px));
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixmap.rect(), color);
    }
    pixmap.setDevicePixelRatio(devicePixelRatio);
    cache.insert(key, pixmap);
    return pixmap;
}

QIcon Icons::icon(const QString &name, const QColor &color)
{
    QIcon icon;
    for (int size : {16, 20, 24, 32, 48})
        icon.addPixmap(pixmap(name, color, size, 1.0));
    for (int size : {16, 20, 24, 32, 48})
        icon.addPixmap(pixmap(name, color, size, 2.0));
    return icon;
}

#include "viewkit/Icons.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <memory>

#include "viewkit/Fonts.h"

namespace {

// Each icon file is read and parsed once, whatever sizes and colours it is drawn in.
QSvgRenderer &rendererFor(const QString &name)
{
    static QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    std::shared_ptr<QSvgRenderer> &renderer = renderers[name];
    if (!renderer)
        renderer = std::make_shared<QSvgRenderer>(QStringLiteral(":/assets/icons/%1.svg").arg(name));
    return *renderer;
}

// Draws a tinted icon at the size and density it is asked for, when it is asked for: an icon
// filled with every size at both densities up front drew ten pictures to show one.
class TintedIconEngine : public QIconEngine
{
public:
    TintedIconEngine(QString name, QColor color) : m_name(std::move(name)), m_color(std::move(color)) {}

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        return draw(side(size), 1.0, mode);
    }

    // Qt 6.4 asks for the size in device pixels.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        scale = qMax<qreal>(1.0, scale);
        return draw(qMax(1, qRound(side(size) / scale)), scale, mode);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QPixmap drawn = draw(side(rect.size()), scale, mode);
        const QSizeF shown = drawn.deviceIndependentSize();
        painter->drawPixmap(QRectF(QPointF(rect.x() + (rect.width() - shown.width()) / 2,
                                           rect.y() + (rect.height() - shown.height()) / 2),
                                   shown),
                            drawn, QRectF(drawn.rect()));
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        return {side(size), side(size)};
    }

    QIconEngine *clone() const override { return new TintedIconEngine(m_name, m_color); }
    QString key() const override { return QStringLiteral("quillet-tinted"); }

private:
    static int side(const QSize &size) { return qMax(1, qMin(size.width(), size.height())); }

    QPixmap draw(int logicalSide, qreal scale, QIcon::Mode mode) const
    {
        QPixmap drawn = Icons::pixmap(m_name, m_color, logicalSide, scale);
        if (mode != QIcon::Disabled && mode != QIcon::Selected)
            return drawn;
        // As the stock engine does: the style derives the disabled and selected looks.
        if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, drawn, &option);
            if (!generated.isNull())
                drawn = generated;
        }
        return drawn;
    }

    QString m_name;
    QColor m_color;
};

} // namespace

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
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        rendererFor(name).render(&painter, QRectF(0, 0, px, px));
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixmap.rect(), color);
    }
    pixmap.setDevicePixelRatio(devicePixelRatio);
    cache.insert(key, pixmap);
    return pixmap;
}

QIcon Icons::icon(const QString &name, const QColor &color)
{
    return QIcon(new TintedIconEngine(name, color));
}

#include "viewkit/BoxShadow.h"

#include <QCache>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPaintDevice>
#include <cmath>

#include "viewkit/RoundedBox.h"

// Qt's blur of drop shadows (exported by Qt Widgets): the same blur keeps the same pixels.
void qt_blurImage(QPainter *p, QImage &blurImage, qreal radius, bool quality, bool alphaOnly, int transposed = 0);

namespace {

struct Key
{
    QSizeF size;
    qreal radius;
    qreal border;
    qreal blur;
    QPointF offset;
    QRgb color;
    qreal ratio;
    bool operator==(const Key &other) const
    {
        return size == other.size && radius == other.radius && border == other.border && blur == other.blur
               && offset == other.offset && color == other.color && ratio == other.ratio;
    }
};

size_t qHash(const Key &key, size_t seed = 0)
{
    return qHashMulti(seed, key.size.width(), key.size.height(), key.radius, key.border, key.blur, key.offset.x(),
                      key.offset.y(), key.color, key.ratio);
}

struct Shadow
{
    QImage image;
    QPointF origin; // top-left corner relative to the box
};

// In kilobytes. At one device pixel per point the pictures are small (see below) and this holds
// every card size of a run; above that, those of the cards on screen.
QCache<Key, Shadow> &cache()
{
    static QCache<Key, Shadow> shadows(24 * 1024);
    return shadows;
}

// Draws a shadow made for a smaller box at the box's size: the middle column and row are
// stretched (along a straight edge the blurred shape does not change).
void drawStretched(QPainter &painter, const Shadow &shadow, QPointF at, QSizeF grow)
{
    const qreal ratio = shadow.image.devicePixelRatio();
    const QSizeF size = QSizeF(shadow.image.size()) / ratio;
    if (grow.isNull()) {
        painter.drawImage(at, shadow.image);
        return;
    }
    const qreal midX = std::floor(size.width() / 2);
    const qreal midY = std::floor(size.height() / 2);
    // Source spans (logical) and the width each takes on screen.
    const qreal xs[4] = {0, midX, midX + 1, size.width()};
    const qreal ys[4] = {0, midY, midY + 1, size.height()};
    const qreal ws[3] = {midX, 1 + grow.width(), size.width() - midX - 1};
    const qreal hs[3] = {midY, 1 + grow.height(), size.height() - midY - 1};
    qreal top = at.y();
    for (int row = 0; row < 3; ++row) {
        qreal left = at.x();
        for (int column = 0; column < 3; ++column) {
            const QRectF source(xs[column] * ratio, ys[row] * ratio, (xs[column + 1] - xs[column]) * ratio,
                                (ys[row + 1] - ys[row]) * ratio);
            if (!source.isEmpty())
                painter.drawImage(QRectF(left, top, ws[column], hs[row]), shadow.image, source);
            left += ws[column];
        }
        top += hs[row];
    }
}

} // namespace

void BoxShadow::paint(QPainter &painter, const RoundedBox *box) const
{
    if (box && !box->isHidden())
        paint(painter, QRectF(box->geometry()), box->radius(), box->borderWidth());
}

void BoxShadow::paint(QPainter &painter, const QRectF &rect, qreal radius, qreal borderWidth) const
{
    if (color.alpha() == 0)
        return;
    const QSizeF size = rect.size();
    if (size.isEmpty())
        return;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const qreal pad = std::ceil(blurRadius) + 1;
    // Beyond the corners and the blur, a larger box only has longer straight edges: the picture
    // is made for a box no larger than that and stretched, so every large card shares one. Not
    // above one device pixel per point: there the blur works on a half-scaled copy whose result
    // depends on the box's size, and a stretched picture would show a slightly stronger edge.
    const qreal corner = radius + pad + qAbs(offset.x()) + qAbs(offset.y()) + 2;
    const QSizeF made = ratio == 1.0 ? QSizeF(qMin(size.width(), 2 * corner + 1), qMin(size.height(), 2 * corner + 1))
                                     : size;
    const QSizeF grow = size - made;
    const Key key{made, radius, borderWidth, blurRadius, offset, color.rgba(), ratio};
    if (const Shadow *cached = cache().object(key)) {
        drawStretched(painter, *cached, rect.topLeft() + cached->origin, grow);
        return;
    }
    // What the drop-shadow filter does with the box's picture: its shape moved by the offset,
    // the alpha blurred in device pixels, then tinted.
    const QRectF area = QRectF(QPointF(0, 0), made).united(QRectF(offset, made)).adjusted(-pad, -pad, pad, pad);
    const QSize pixels = (area.size() * ratio).toSize();
    QImage shape(pixels, QImage::Format_ARGB32_Premultiplied);
    shape.setDevicePixelRatio(ratio);
    shape.fill(0);
    {
        QPainter p(&shape);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(-area.topLeft() + offset);
        p.fillPath(RoundedBox::outlineFor(QRectF(QPointF(0, 0), made), radius, borderWidth), Qt::black);
    }
    auto *shadow = new Shadow;
    shadow->image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    shadow->image.setDevicePixelRatio(ratio);
    shadow->image.fill(0);
    {
        QPainter p(&shadow->image);
        qt_blurImage(&p, shape, blurRadius, false, true);
    }
    {
        QPainter p(&shadow->image);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(shadow->image.rect(), color);
    }
    shadow->origin = area.topLeft();
    // Drawn before it goes into the cache, which deletes at once what is larger than itself.
    drawStretched(painter, *shadow, rect.topLeft() + shadow->origin, grow);
    cache().insert(key, shadow, qMax<qsizetype>(1, shadow->image.sizeInBytes() / 1024));
}

BoxShadowEffect::BoxShadowEffect(BoxShadow shadow, std::function<QRectF()> shape, qreal radius, QObject *parent)
    : QGraphicsEffect(parent), m_shadow(std::move(shadow)), m_shape(std::move(shape)), m_radius(radius)
{
}

QRectF BoxShadowEffect::boundingRectFor(const QRectF &rect) const
{
    // As the drop-shadow effect reserves it.
    const qreal blur = m_shadow.blurRadius;
    return rect.united(rect.translated(m_shadow.offset).adjusted(-blur, -blur, blur, blur));
}

void BoxShadowEffect::draw(QPainter *painter)
{
    painter->save();
    m_shadow.paint(*painter, m_shape(), m_radius);
    painter->restore();
    drawSource(painter);
}

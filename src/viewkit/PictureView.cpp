/*
 * A widget that shows one picture, taken from a resource asset, from network bytes or from a
 * pixmap it is handed. setAsset reads only the header size and leaves decoding to pixmap(), which
 * the first paint calls. pixmap() tries, in order, an image decoded ahead by preloadAssets, then a
 * start picture shared through QPixmapCache, then a plain QPixmap load. Preloads live in a
 * mutex-guarded map of shared futures that worker threads fulfil; finishPreloads waits for those
 * workers. The m_request counter lets stale network replies and deferred failure reports see that
 * a newer request replaced theirs. setState shows the matching overlay view, re-centres it and
 * emits stateChanged only on a real change.
 */
#include "viewkit/PictureView.h"

#include <QCoro/QCoroTask>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <future>
#include <map>
#include <mutex>
#include <optional>

#include "net/ImageLoader.h"
#include "viewkit/Fonts.h"
#include "viewkit/StartPictures.h"

namespace {

// Any exception from the loader becomes nullopt, so setNetwork handles a failed fetch the same way
// as bytes it cannot decode: State::Failed.
QCoro::Task<std::optional<QByteArray>> fetchBytes(QUrl url)
{
    try {
        auto resource = co_await ImageLoader::instance().fetch(url);
        co_return resource.body;
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

// The fields are touched only while holding lock. images maps an asset name to a future that a
// worker fulfils. workers keeps each std::async future alive: a discarded one would block in its
// destructor until the decode ends, so preloadAssets would not return early.
struct AssetPreloads
{
    std::mutex lock;
    std::map<QString, std::shared_future<QImage>> images;
    std::vector<std::future<void>> workers;
};

AssetPreloads &assetPreloads()
{
    // A function-local static is built on first use, and C++11 makes that thread-safe.
    static AssetPreloads preloads;
    return preloads;
}

// The entry is removed under the lock, so only one caller takes a given preload. get() then waits
// outside the lock, which leaves other callers free while a decode runs. A null image, from a
// failed decode, gives nullopt, so pixmap() falls back to its other paths.
std::optional<QImage> takePreloaded(const QString &name)
{
    std::shared_future<QImage> pending;
    {
        std::lock_guard guard(assetPreloads().lock);
        const auto found = assetPreloads().images.find(name);
        if (found == assetPreloads().images.end())
            return std::nullopt;
        pending = std::move(found->second);
        assetPreloads().images.erase(found);
    }
    // This blocks until the worker has decoded this name, if it has not yet.
    QImage image = pending.get();
    if (image.isNull())
        return std::nullopt;
    return image;
}

} // namespace

namespace {

// Our own assets name their format: a reader told it never loads every image plugin to ask
// each whether it knows the bytes.
void nameFormat(QImageReader &reader, const QString &name)
{
    // For example "assets/home/a.png" sets format "png" and turns auto-detection off. A name with
    // no dot keeps auto-detection.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return;
    reader.setFormat(name.mid(dot + 1).toLatin1());
    reader.setAutoDetectImageFormat(false);
}

QImage readAsset(const QString &name)
{
    QImageReader reader(PictureView::assetPath(name));
    nameFormat(reader, name);
    return reader.read();
}

// A start picture's size comes from its record without opening the resource. Otherwise only the
// header is read, and an unreadable file gives an invalid QSize.
QSize assetSize(const QString &name)
{
    if (const StartPicture *kept = StartPicture::find(name.toUtf8().constData()))
        return {kept->width, kept->height};
    QImageReader reader(PictureView::assetPath(name));
    nameFormat(reader, name);
    return reader.size();
}

} // namespace

// A start picture is wrapped, not copied. Its stride is width * 4, one 32-bit pixel per column.
QImage PictureView::decodeAsset(const QString &name)
{
    // The first frame's pictures come ready with the program: shown straight from its
    // read-only data, copied only if something writes to them.
    if (const StartPicture *kept = StartPicture::find(name.toUtf8().constData()))
        return QImage(kept->bits, kept->width, kept->height, kept->width * 4,
                      kept->alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // A null image, or any format other than ARGB32, is returned as decoded, without the opacity
    // test.
    QImage image = readAsset(name);
    if (image.isNull() || image.format() != QImage::Format_ARGB32)
        return image;
    // Pictures of a million pixels: the sizes are read once, not per pixel.
    const int width = image.width();
    const int height = image.height();
    const qsizetype stride = image.bytesPerLine();
    const uchar *bits = image.constBits();
    for (int y = 0; y < height; ++y) {
        // Lines are addressed through bytesPerLine because rows may be padded past width * 4
        // bytes.
        const auto *line = reinterpret_cast<const QRgb *>(bits + y * stride);
        // ANDing every pixel into 0xFF000000 leaves it unchanged only when every alpha byte is
        // 255. For example, a pixel 0x80FFFFFF turns it into 0x80000000, and the first line
        // holding such a pixel ends the scan.
        quint32 alpha = 0xFF000000u;
        for (int x = 0; x < width; ++x)
            alpha &= line[x];
        if (alpha != 0xFF000000u)
            return image;
    }
    // Opaque ARGB32 and RGB32 lay out the same bytes.
    image.reinterpretAsFormat(QImage::Format_RGB32);
    return image;
}

// The whole call runs under the lock, so every promise is registered before the worker starts and
// before any takePreloaded can look. A name that is already pending is skipped, so duplicates
// decode once.
void PictureView::preloadAssets(const QStringList &names)
{
    std::lock_guard guard(assetPreloads().lock);
    std::vector<std::pair<QString, std::promise<QImage>>> jobs;
    for (const QString &name : names) {
        if (assetPreloads().images.count(name))
            continue;
        std::promise<QImage> promise;
        assetPreloads().images[name] = promise.get_future().share();
        jobs.emplace_back(name, std::move(promise));
    }
    if (jobs.empty())
        return;
    // One thread, so that a page's first picture is ready first.
    assetPreloads().workers.push_back(std::async(std::launch::async, [jobs = std::move(jobs)]() mutable {
        for (auto &[name, promise] : jobs)
            promise.set_value(decodeAsset(name));
    }));
}

void PictureView::finishPreloads()
{
    // The workers are swapped out under the lock but waited on outside it. Clearing images drops
    // the futures: a worker still running sets values that nobody reads.
    std::vector<std::future<void>> workers;
    {
        std::lock_guard guard(assetPreloads().lock);
        workers.swap(assetPreloads().workers);
        assetPreloads().images.clear();
    }
    for (auto &worker : workers)
        worker.wait();
}

PictureView::PictureView(QWidget *parent) : QWidget(parent)
{
    // The width stretches. The height follows from heightForWidth, which hasHeightForWidth
    // enables.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QString PictureView::assetPath(const QString &name)
{
    // ":/" is Qt's resource prefix.
    return QStringLiteral(":/") + name;
}

void PictureView::setAsset(const QString &name)
{
    Fonts::ensureLoaded();
    // Bumping m_request voids any network reply or queued failure report from an earlier request.
    ++m_request;
    m_pixmap = {};
    m_asset.clear();
    // Only the header: decoding is left to the first paint.
    const QSize size = assetSize(name);
    // Both fields are cleared first, so a bad header leaves nothing to draw. The non-empty size
    // here also guarantees a non-zero height for heightForWidth.
    if (!size.isValid() || size.isEmpty()) {
        setState(State::Failed);
        return;
    }
    m_asset = name;
    m_assetSize = size;
    // The state is Loaded before any pixel is decoded. A decode that fails later is reported from
    // pixmap().
    setState(State::Loaded);
    // updateGeometry runs because heightForWidth now uses m_assetSize.
    updateGeometry();
}

const QPixmap &PictureView::pixmap() const
{
    // Once this has run, either m_pixmap is non-null or m_asset is empty, so each asset is decoded
    // at most once per view. The mutable fields allow this inside a const method.
    if (!m_asset.isEmpty() && m_pixmap.isNull()) {
        if (auto preloaded = takePreloaded(m_asset)) {
            m_pixmap = QPixmap::fromImage(std::move(*preloaded));
        } else if (StartPicture::find(m_asset.toUtf8().constData())) {
            // Kept with the program: no decoder (nor image plugin) is asked; views share a copy.
            const QString key = QStringLiteral("quillet-start-picture:") + m_asset;
            // On a cache miss the picture is decoded once and stored under the asset's key for
            // other views.
            if (!QPixmapCache::find(key, &m_pixmap)) {
                m_pixmap = QPixmap::fromImage(decodeAsset(m_asset));
                QPixmapCache::insert(key, m_pixmap);
            }
        } else { // QPixmap's own cache lets views of the same asset share one decoded copy.
            m_pixmap = QPixmap(assetPath(m_asset));
        }
        // The state is not changed during paint, so the change is queued. The captured request
        // suppresses it if setAsset, setNetwork or showLoadingState runs in between.
        if (m_pixmap.isNull()) {
            // The header was readable but the pixels are not: say so once the paint is over.
            m_asset.clear();
            auto *self = const_cast<PictureView *>(this);
            QMetaObject::invokeMethod(self, [self, request = m_request] {
                if (request == self->m_request)
                    self->setState(State::Failed);
            }, Qt::QueuedConnection);
        }
    }
    return m_pixmap;
}

void PictureView::setNetwork(const QString &address)
{
    // The reply is matched against this token. Any later request makes it a no-op.
    const quint64 request = ++m_request;
    m_pixmap = {};
    m_asset.clear();
    setState(State::Loading);
    QCoro::connect(fetchBytes(QUrl(address)), this, [this, request](std::optional<QByteArray> bytes) {
        if (request != m_request)
            return;
        QPixmap pixmap;
        if (!bytes || !pixmap.loadFromData(*bytes)) {
            setState(State::Failed);
            return;
        }
        // setPixmap sets Loaded and updates geometry, because the pixmap's ratio now drives
        // heightForWidth.
        setPixmap(pixmap);
    });
}

void PictureView::setPixmap(const QPixmap &pixmap)
{
    // m_request is left as it is, because setNetwork's callback reaches this only after checking
    // its token.
    m_asset.clear();
    m_pixmap = pixmap;
    // A null pixmap gives Empty, not Failed.
    setState(pixmap.isNull() ? State::Empty : State::Loaded);
    updateGeometry();
}

void PictureView::showLoadingState()
{
    // The bump discards any pending network reply or queued failure.
    ++m_request;
    m_pixmap = {};
    m_asset.clear();
    setState(State::Loading);
}

void PictureView::setFit(Fit fit)
{
    m_fit = fit;
    update();
}

void PictureView::setRadius(qreal radius)
{
    m_radius = radius;
    update();
}

void PictureView::setLoadingView(QWidget *view)
{
    // A QPointer reads null once its widget is gone, so this delete never hits a dead widget.
    // setState(m_state) below then re-applies visibility and position without emitting, since the
    // state did not change.
    delete m_loadingView;
    m_loadingView = view;
    if (view)
        view->setParent(this);
    setState(m_state);
}

void PictureView::setFailureView(QWidget *view)
{
    delete m_failureView;
    m_failureView = view;
    if (view)
        view->setParent(this);
    setState(m_state);
}

void PictureView::setAspectRatio(qreal ratio)
{
    m_ratio = ratio;
    updateGeometry();
}

void PictureView::setState(State state)
{
    // Overlays and repaint are refreshed on every call, even when the state is unchanged.
    const bool changed = state != m_state;
    m_state = state;
    if (m_loadingView)
        m_loadingView->setVisible(state == State::Loading);
    if (m_failureView)
        m_failureView->setVisible(state == State::Failed);
    placeOverlays();
    update();
    if (changed)
        Q_EMIT stateChanged(state);
}

void PictureView::placeOverlays()
{
    for (QWidget *view : {m_loadingView.data(), m_failureView.data()}) {
        if (!view)
            continue;
        // Each overlay is centred at its size hint, capped to this view. For example, a 100×40
        // hint in a 320×178 view lands at (110, 69).
        const QSize hint = view->sizeHint().boundedTo(size());
        view->setGeometry(QRect(QPoint((width() - hint.width()) / 2, (height() - hint.height()) / 2), hint));
    }
}

void PictureView::resizeEvent(QResizeEvent *)
{
    placeOverlays();
}

bool PictureView::hasHeightForWidth() const
{
    return true;
}

int PictureView::heightForWidth(int width) const
{
    // The ratio is chosen in this order: the fixed ratio, then the header size while undecoded,
    // then the pixmap, then 1.8. For example, width 320 gives 178 at 1.8, and 180 with a 1600×900
    // asset.
    qreal ratio = m_ratio;
    if (ratio <= 0 && !m_asset.isEmpty() && m_pixmap.isNull())
        ratio = qreal(m_assetSize.width()) / m_assetSize.height();
    if (ratio <= 0 && !m_pixmap.isNull() && m_pixmap.height() > 0)
        ratio = qreal(m_pixmap.width()) / m_pixmap.height();
    if (ratio <= 0)
        ratio = 1.8;
    return qRound(width / ratio);
}

QSize PictureView::sizeHint() const
{
    return {320, heightForWidth(320)};
}

void PictureView::paintEvent(QPaintEvent *)
{
    // pixmap() decodes a pending asset here, on the first paint.
    if (pixmap().isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area(rect());
    if (m_radius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(area, m_radius, m_radius);
        painter.setClipPath(clip);
    }
    // deviceIndependentSize divides the pixel size by the device pixel ratio, so fitting happens
    // in layout units.
    const QSizeF source = m_pixmap.deviceIndependentSize();
    QRectF target = area;
    // Contain fits the whole picture inside; Cover fills and crops. For example, Cover puts
    // 1600×900 in a 320×320 box as 569×320 at x ≈ -124, and the widget's bounds clip the overflow.
    if (m_fit != Fit::Fill && source.width() > 0 && source.height() > 0) {
        const QSizeF scaled = source.scaled(area.size(), m_fit == Fit::Contain ? Qt::KeepAspectRatio
                                                                                : Qt::KeepAspectRatioByExpanding);
        target = QRectF(area.center().x() - scaled.width() / 2, area.center().y() - scaled.height() / 2,
                        scaled.width(), scaled.height());
    }
    // The source rect is in device pixels, so the whole pixmap is drawn.
    painter.drawPixmap(target, m_pixmap, QRectF(m_pixmap.rect()));
}

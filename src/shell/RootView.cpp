#include "shell/RootView.h"

#include <QBackingStore>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVBoxLayout>

#include "navigation/Navigator.h"
#include "navigation/Router.h"
#include "viewkit/Styles.h"
#include "viewkit/Fonts.h"
#include "viewkit/ThemeMode.h"

namespace {

// The window as it is on screen: the backing store already holds the last frame, so a copy of it
// spares painting every view once more in the old theme; grabbed where the store is no image.
QPixmap shownPicture(QWidget *top)
{
    const qreal ratio = top->devicePixelRatioF();
    QBackingStore *store = top->backingStore();
    QPaintDevice *device = store ? store->paintDevice() : nullptr;
    if (device && device->devType() == QInternal::Image) {
        const QImage &frame = *static_cast<const QImage *>(device);
        if (frame.size() == (QSizeF(top->size()) * ratio).toSize()) {
            // A copy of its own: the store goes on painting into its buffer.
            QPixmap picture = QPixmap::fromImage(frame.copy());
            picture.setDevicePixelRatio(ratio);
            return picture;
        }
    }
    return top->grab();
}

} // namespace

RootView::RootView(std::optional<PageRoute> home, QWidget *parent) : KitView(parent), m_navigator(new Navigator(this))
{
    setObjectName(QStringLiteral("myApp"));
    Fonts::ensureLoaded();
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navigator);
    applyTheme(ThemeMode::isModeDark().get(), false);
    connect(&ThemeMode::isModeDark(), &ObservableBase::changed, this,
            [this] { applyTheme(ThemeMode::isModeDark().get(), true); });
    m_navigator->pushNow(home ? *home : Router::homeRoute());
}

void RootView::applyTheme(bool dark, bool animate)
{
    m_dark = dark;
    QWidget *top = window();
    QPointer<QLabel> overlay;
    if (animate && top && top->isVisible() && top->width() > 0) {
        // Cross-fade: the old look fades out over the restyled window.
        overlay = new QLabel(top);
        overlay->setObjectName(QStringLiteral("themeFade"));
        overlay->setPixmap(shownPicture(top));
        overlay->setGeometry(top->rect());
        overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
        overlay->show();
        overlay->raise();
    }
    // The palette change restyles the views on screen; this catches those it did not reach
    // (a palette of their own); hidden ones restyle when shown.
    Styles::applyTheme(dark);
    KitView::refreshTree(top ? top : this);
    if (!overlay)
        return;
    auto *effect = new QGraphicsOpacityEffect(overlay);
    overlay->setGraphicsEffect(effect);
    auto *fade = new QPropertyAnimation(effect, "opacity", overlay);
    fade->setDuration(themeTransitionMs);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, overlay, &QObject::deleteLater);
    fade->start();
}

void RootView::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Styles::scaffoldBackgroundColor(this));
}

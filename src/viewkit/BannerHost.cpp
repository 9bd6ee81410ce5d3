#include "viewkit/BannerHost.h"

#include <QEvent>
#include <QWidget>

#include "common/Timer.h"
#include "common/TimerSource.h"
#include "viewkit/Responsive.h"
#include "viewkit/Banner.h"

BannerHost::BannerHost(QWidget *window) : QObject(window), m_window(window)
{
    setObjectName(QStringLiteral("bannerHost"));
    window->installEventFilter(this);
}

BannerHost *BannerHost::of(const QWidget *context)
{
    if (!context)
        return nullptr;
    return context->window()->findChild<BannerHost *>(QStringLiteral("bannerHost"), Qt::FindDirectChildrenOnly);
}

void BannerHost::enqueue(Request request)
{
    m_queue.append(std::move(request));
    if (!m_current)
        showNext();
}

void BannerHost::dismissCurrent()
{
    if (!m_current)
        return;
    const QString title = m_current->title();
    m_current->hide();
    m_current->deleteLater();
    m_current = nullptr;
    if (m_timer)
        m_timer->deleteLater();
    m_timer = nullptr;
    Q_EMIT bannerHidden(title);
    showNext();
}

void BannerHost::showNext()
{
    if (m_queue.isEmpty())
        return;
    const Request request = m_queue.takeFirst();
    auto *banner = new Banner(request.colour, request.text, request.title, request.icon, m_window);
    m_current = banner;
    connect(banner, &Banner::closeRequested, this, &BannerHost::dismissCurrent);
    place();
    banner->show();
    banner->raise();
    m_timer = TimerSource::singleShot(visibleMs, this, [this, banner] {
        if (m_current == banner)
            dismissCurrent();
    });
    Q_EMIT bannerShown(request.title);
}

void BannerHost::place()
{
    if (!m_current)
        return;
    const int w = m_window->width();
    const bool desktop = Responsive::widthClassFor(w) == WidthClass::Desktop;
    // Centred on six tenths of a desktop window; the full width otherwise.
    const int left = desktop ? qRound(w * 0.2) : 0;
    const int width = desktop ? w - 2 * left : w;
    const int height = m_current->heightForWidth(width);
    m_current->setGeometry(left, m_window->height() - height - 8, width, height);
}

bool BannerHost::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        place();
    return QObject::eventFilter(watched, event);
}

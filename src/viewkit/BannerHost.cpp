/*
 * Holds a queue of requests and a list of shown banners, each paired with its own timer. enqueue
 * calls showNext, which makes banners while fewer than maxShown are up. A timer, or a banner's
 * closeRequested, calls dismiss, which deletes the banner and pulls the next request in. place
 * stacks the shown banners upwards from the bottom. The filter re-places them on window resize,
 * remembers the control last pressed or activated by key, and lets Escape dismiss the newest
 * banner.
 */
#include "viewkit/BannerHost.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include "common/Timer.h"
#include "common/TimerSource.h"
#include "viewkit/Responsive.h"
#include "viewkit/Banner.h"

// The window is the QObject parent, so the host goes with it, and of() finds it as a direct child.
BannerHost::BannerHost(QWidget *window) : QObject(window), m_window(window)
{
    // of() looks the host up by this exact name.
    setObjectName(QStringLiteral("bannerHost"));
    // Presses and Escape reach the widget under the pointer or in focus, not the window.
    if (qApp)
        qApp->installEventFilter(this);
    else
        window->installEventFilter(this);
}

BannerHost *BannerHost::of(const QWidget *context)
{
    if (!context)
        return nullptr;
    // Only direct children of the top-level window are searched, so a host parented anywhere else
    // is not found.
    return context->window()->findChild<BannerHost *>(QStringLiteral("bannerHost"), Qt::FindDirectChildrenOnly);
}

Banner *BannerHost::current() const
{
    // Scans from the newest end and skips entries whose banner was already destroyed.
    for (auto it = m_shown.crbegin(); it != m_shown.crend(); ++it) {
        if (it->banner)
            return it->banner;
    }
    return nullptr;
}

QList<Banner *> BannerHost::shown() const
{
    QList<Banner *> out;
    for (const Shown &s : m_shown) {
        if (s.banner)
            out.append(s.banner);
    }
    return out;
}

void BannerHost::enqueue(Request request)
{
    m_queue.append(std::move(request));
    showNext();
}

void BannerHost::dismissCurrent()
{
    if (Banner *banner = current())
        dismiss(banner);
}

void BannerHost::dismiss(Banner *banner)
{
    const auto found = std::find_if(m_shown.begin(), m_shown.end(), [banner](const Shown &s) { return s.banner == banner; });
    // A banner that is not listed, for example one already dismissed by its close button before
    // its timer fired, is ignored, so a second dismiss does nothing.
    if (found == m_shown.end())
        return;
    if (found->timer)
        found->timer->deleteLater();
    m_shown.erase(found);
    const QString title = banner->title();
    banner->hide();
    banner->deleteLater();
    Q_EMIT bannerHidden(title);
    // Re-placing first closes the gap left behind; showNext then fills the freed slot from the
    // queue.
    place();
    showNext();
}

void BannerHost::showNext()
{
    // Entries whose banner was destroyed elsewhere are dropped first, so they hold no slots.
    m_shown.removeIf([](const Shown &s) { return s.banner.isNull(); });
    // With three shown and two queued, nothing more appears until one of the three is dismissed.
    while (!m_queue.isEmpty() && m_shown.size() < maxShown) {
        const Request request = m_queue.takeFirst();
        auto *banner = new Banner(request.colour, request.text, request.title, request.icon, m_window);
        connect(banner, &Banner::closeRequested, this, [this, banner] { dismiss(banner); });
        Shown entry;
        entry.banner = banner;
        // The two seconds count from when the banner is shown, not from when it was queued.
        entry.timer = TimerSource::singleShot(visibleMs, this, [this, banner] { dismiss(banner); });
        m_shown.append(entry);
        // Placed before show, so the banner appears straight away at its final geometry.
        place();
        banner->show();
        banner->raise();
        Q_EMIT bannerShown(request.title);
    }
}

void BannerHost::place()
{
    const QList<Banner *> banners = shown();
    if (banners.isEmpty())
        return;
    const int w = m_window->width();
    const int h = m_window->height();
    const bool desktop = Responsive::widthClassFor(w) == WidthClass::Desktop;
    // Centred on six tenths of a desktop window; the full width otherwise.
    const int left = desktop ? qRound(w * 0.2) : 0;
    // For a desktop window 1000 wide, left is 200 and width 600.
    const int width = desktop ? w - 2 * left : w;
    QList<int> heights;
    int total = 0;
    for (Banner *banner : banners) {
        heights.append(banner->heightForWidth(width));
        total += heights.last();
    }
    // Heights of 60 and 80 with one gap of 8 make a total of 148.
    total += gap * int(banners.size() - 1);

    // bottom is the y of the stack's lower edge, one gap above the window's bottom.
    int bottom = h - gap;
    // Never over the control just pressed: above it when there is room, else below it, else at
    // the top. A press on something as large as a page does not count as a control.
    if (m_pressed && m_pressed->isVisible() && m_pressed->window() == m_window && m_pressed->height() < h / 3) {
        // With h 800, total 148 and a control whose top is at 700: 700 - 8 - 148 = 544 is not
        // negative, so the stack ends at 692, just above the control.
        const QRect control(m_pressed->mapTo(m_window, QPoint(0, 0)), m_pressed->size());
        // The stack only moves when its default rectangle would overlap the control.
        if (QRect(left, bottom - total, width, total).intersects(control)) {
            // The second case puts the top of the stack one gap below the control; the last puts
            // it one gap below the window's top, or as low as the window allows.
            if (control.top() - gap - total >= 0)
                bottom = control.top() - gap;
            else if (control.bottom() + 1 + gap + total <= h)
                bottom = control.bottom() + 1 + gap + total;
            else
                bottom = qMin(h - gap, total + gap);
        }
    }
    int y = bottom;
    // The oldest banner goes lowest, and each later one sits a gap above the one before.
    for (qsizetype i = 0; i < banners.size(); ++i) {
        y -= heights.at(i);
        banners.at(i)->setGeometry(left, y, width, heights.at(i));
        // Raising them in order keeps newer banners above older ones and above the window's other
        // children.
        banners.at(i)->raise();
        y -= gap;
    }
}

bool BannerHost::ownsKeyEvent(QObject *watched) const
{
    // Events for objects that are not widgets never belong to this window.
    if (!watched->isWidgetType())
        return false;
    return static_cast<QWidget *>(watched)->window() == m_window;
}

bool BannerHost::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == m_window)
            place();
        break;
    case QEvent::MouseButtonPress:
        if (watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            // Presses on a banner, or on anything inside one, are not recorded, so the stack never
            // dodges itself.
            if (widget->window() == m_window && !qobject_cast<Banner *>(widget)) {
                bool inBanner = false;
                for (QWidget *w = widget->parentWidget(); w && !inBanner; w = w->parentWidget())
                    inBanner = qobject_cast<Banner *>(w) != nullptr;
                if (!inBanner)
                    m_pressed = widget;
            }
        }
        break;
    case QEvent::ShortcutOverride: {
        // Escape takes the newest banner away before it may close a page or a dialog.
        auto *key = static_cast<QKeyEvent *>(event);
        // Accepting the override makes Qt deliver Escape as an ordinary KeyPress instead of a
        // shortcut; the flag then drops that KeyPress, so one Escape dismisses only one banner.
        m_swallowEscape = false;
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && current() && ownsKeyEvent(watched)) {
            dismissCurrent();
            m_swallowEscape = true;
            event->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape && ownsKeyEvent(watched)) {
            if (m_swallowEscape) {
                m_swallowEscape = false;
                return true;
            }
            // An Escape that arrives without a prior override still dismisses the newest banner
            // here.
            if (current() && key->modifiers() == Qt::NoModifier) {
                dismissCurrent();
                return true;
            }
        } else if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space)
                   && ownsKeyEvent(watched)) {
            // Keyboard activation counts as a press, so the stack keeps clear of a control worked
            // by Enter or Space as well.
            m_pressed = static_cast<QWidget *>(watched);
        }
        break;
    }
    default:
        break;
    }
    // Everything not consumed above continues to its target as usual.
    return QObject::eventFilter(watched, event);
}

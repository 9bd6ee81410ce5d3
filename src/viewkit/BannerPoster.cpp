/*
 * show looks up the host of the context's window straight away, but enqueues only on a later
 * event-loop turn through a zero-delay timer bound to the host. The guard skips the request if the
 * host is destroyed in between. The icon helpers return named icons tinted white, to match the
 * banners' white text.
 */
#include "viewkit/BannerPoster.h"

#include "viewkit/Banner.h"

#include <QTimer>

#include "viewkit/BannerHost.h"
#include "viewkit/Icons.h"

void BannerPoster::show(const QColor &colour, const QString &text, const QString &title, const QIcon &icon) const
{
    // A context that has left the window (a closed page) shows nothing.
    BannerHost *host = BannerHost::of(m_context);
    if (!host)
        return;
    QPointer<BannerHost> guard(host);
    QTimer::singleShot(0, host, [guard, colour, text, title, icon] {
        if (guard)
            guard->enqueue({colour, text, title, icon});
    });
}

QIcon BannerPoster::successIcon()
{
    return Icons::icon(QStringLiteral("success"), Qt::white);
}

QIcon BannerPoster::warningIcon()
{
    return Icons::icon(QStringLiteral("warning"), Qt::white);
}

QIcon BannerPoster::copyIcon()
{
    return Icons::icon(QStringLiteral("copy"), Qt::white);
}

#include "viewkit/CopyToClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "viewkit/NamedColors.h"
#include "viewkit/BannerPoster.h"

void CopyToClipboard::copyToClipboard(const QString &text, QWidget *context)
{
    // The banner is requested before the clipboard write, which is not reported when it fails.
    BannerPoster(context).show(NamedColors::blue(), QStringLiteral("This message is Copied."),
                                  QStringLiteral("copied."), BannerPoster::copyIcon());
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

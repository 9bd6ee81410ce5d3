#include "viewkit/CopyAndPaste.h"

#include <QClipboard>
#include <QGuiApplication>

#include "shell/NamedColors.h"
#include "viewkit/MessageScaffold.h"

void CopyAndPaste::copyToClipboard(const QString &text, QWidget *context)
{
    // The banner is requested before the clipboard write, which is not reported when it fails.
    MessageScaffold(context).show(NamedColors::blue(), QStringLiteral("This message is Copied."),
                                  QStringLiteral("copied."), MessageScaffold::copyIcon());
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

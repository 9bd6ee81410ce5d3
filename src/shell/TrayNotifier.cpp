/*
 * Sends notifications through a tray icon that is created on the first `notify`, is parented to
 * the application object, and asks for each message to show for ten seconds.
 */
#include "shell/TrayNotifier.h"

#include <QApplication>
#include <QIcon>
#include <QSystemTrayIcon>

TrayNotifier::TrayNotifier() = default;

// `m_icon` is a QPointer. If the application object deleted the icon first, the pointer reads null
// here and the delete does nothing.
TrayNotifier::~TrayNotifier()
{
    delete m_icon;
}

bool TrayNotifier::isAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

QString TrayNotifier::bodyFor(const QString &plain)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return plain.toHtmlEscaped();
#else
    return plain;
#endif
}

void TrayNotifier::notify(const QString &title, const QString &body)
{
    if (!isAvailable())
        return;
    if (!m_icon) {
        m_icon = new QSystemTrayIcon(QApplication::windowIcon(), qApp);
        m_icon->setToolTip(QStringLiteral("Quillet"));
        m_icon->show();
    }
    m_icon->showMessage(title, bodyFor(body), QSystemTrayIcon::Information, 10'000);
}

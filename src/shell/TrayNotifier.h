#pragma once
// Desktop notifications through the system tray icon: the notification service of the desktop
// on Linux, the tray's balloon on Windows. The icon shows from the first notification on.
#include <QPointer>

#include "shell/DesktopNotifier.h"

class QSystemTrayIcon;

class TrayNotifier : public DesktopNotifier
{
public:
    TrayNotifier();
    ~TrayNotifier() override;

    bool isAvailable() const override;
    void notify(const QString &title, const QString &body) override;

    // The body as the platform's service takes it: the freedesktop service may read markup in
    // a body, so user text there is escaped; elsewhere it is plain text already.
    static QString bodyFor(const QString &plain);

private:
    QPointer<QSystemTrayIcon> m_icon;
};

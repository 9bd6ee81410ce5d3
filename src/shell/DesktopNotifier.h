#pragma once
// Where a desktop alert is shown: the system tray's notification in the program, a recording
// one in tests.
#include <QString>

class DesktopNotifier
{
public:
    virtual ~DesktopNotifier() = default;
    // Whether a notification can reach the desktop at all (the alerts page lists them anyway).
    virtual bool isAvailable() const = 0;
    // title and body are plain text as the program and the user wrote them.
    virtual void notify(const QString &title, const QString &body) = 0;
};

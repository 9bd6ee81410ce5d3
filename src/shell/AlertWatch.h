#pragma once
// Checks the alert rules whenever statistics arrive (the start's load, the hourly refresh, a
// change of application) and shows each new firing on the desktop.
#include <QObject>
#include <memory>

#include "shell/DesktopNotifier.h"

class AlertWatch : public QObject
{
    Q_OBJECT
public:
    explicit AlertWatch(std::shared_ptr<DesktopNotifier> notifier, QObject *parent = nullptr);

    // Runs the check now, as an arrival does.
    void check();

private:
    std::shared_ptr<DesktopNotifier> m_notifier;
};

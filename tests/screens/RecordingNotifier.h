#pragma once
// A desktop notifier that keeps what it was asked to show.
#include <QList>
#include <QPair>

#include "shell/DesktopNotifier.h"

class RecordingNotifier : public DesktopNotifier
{
public:
    explicit RecordingNotifier(bool available = true) : m_available(available) {}
    bool isAvailable() const override { return m_available; }
    void notify(const QString &title, const QString &body) override { shown.append({title, body}); }

    QList<QPair<QString, QString>> shown;

private:
    bool m_available;
};

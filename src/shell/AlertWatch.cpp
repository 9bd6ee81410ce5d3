/*
 * Runs AlertCheck::run each time StatisticsCache emits arrived, logging every firing to the
 * console and showing it as a desktop notification when a notifier is present and available.
 */
#include "shell/AlertWatch.h"

#include "common/Console.h"
#include "screens/alerts/AlertCheck.h"
#include "store/StatisticsCache.h"

AlertWatch::AlertWatch(std::shared_ptr<DesktopNotifier> notifier, QObject *parent)
    : QObject(parent), m_notifier(std::move(notifier))
{
    connect(&StatisticsCache::instance(), &StatisticsCache::arrived, this, &AlertWatch::check);
}

void AlertWatch::check()
{
    for (const AlertFiring &firing : AlertCheck::run()) {
        Console::line(QStringLiteral("Alert: ") + firing.title);
        // Without a notifier, or when it reports itself unavailable, the firing is still logged
        // above.
        if (m_notifier && m_notifier->isAvailable())
            m_notifier->notify(firing.title, firing.body);
    }
}

/*
 * Refreshes the selected application's statistics at most once per clock hour, using the app id,
 * thumbnail, name and screenshots already in the session.
 */
#include "controllers/publisher/HourlyStatisticsRefresh.h"

#include <nlohmann/json.hpp>

#include "api/LocalHour.h"
#include "common/Console.h"
#include "controllers/publisher/LoadAppStatisticsController.h"
#include "store/SessionStore.h"

HourlyStatisticsRefresh::HourlyStatisticsRefresh(QWidget *context) : Controller(context) {}

void HourlyStatisticsRefresh::overall() const
{
    try {
        auto &session = SessionStore::instance();
        const Json &apps = session.applications.get();
        if (!apps.is_array() || apps.empty())
            return;
        Console::line(QStringLiteral("admob call %1").arg(session.hourTime.get()));
        const int hour = LocalHour::currentHour();
        // If the stored hour is 14 and the current hour is 14, nothing loads; at 15 the store
        // becomes 15 before the load, so later calls in that hour stop here.
        if (hour == session.hourTime.get())
            return;
        session.hourTime = hour;
        Console::line(QStringLiteral("admob call %1").arg(session.hourTime.get()));
        LoadAppStatisticsController(context(), session.admobAppId.get(), session.thumbNail.get(), session.appName.get(),
                            session.appScreenShots.get())
            .admobData([] {}, [] {});
    } catch (const std::exception &e) {
        Console::line(QString::fromUtf8(e.what()));
    }
}

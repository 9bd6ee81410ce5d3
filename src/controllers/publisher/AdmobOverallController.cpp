/*
 * Starts the AdMob statistics load for the stored application at most once per clock hour, using
 * the hour kept in PersonalInformation. Errors are only logged.
 */
#include "controllers/publisher/AdmobOverallController.h"

#include <nlohmann/json.hpp>

#include "api/time_extractor.h"
#include "common/Console.h"
#include "controllers/publisher/AdmobDataController.h"
#include "store/PersonalInformation.h"

AdmobOverallController::AdmobOverallController(QWidget *context) : Controller(context) {}

void AdmobOverallController::overall() const
{
    try {
        auto &session = PersonalInformation::instance();
        const Json &apps = session.applicationDate.get();
        if (!apps.is_array() || apps.empty())
            return;
        Console::line(QStringLiteral("admob call %1").arg(session.hourTime.get()));
        const int hour = time_extractor::currentHour();
        if (hour == session.hourTime.get())
            return;
        // The hour is stored before the load starts, so a failing load is not retried in the same
        // hour. With 9 stored, a call at 10:05 stores 10 and loads, and a call at 10:40 returns.
        session.hourTime = hour;
        Console::line(QStringLiteral("admob call %1").arg(session.hourTime.get()));
        AdmobDataController(context(), session.admobAppId.get(), session.thumbNail.get(), session.appName.get(),
                            session.appScreenShots.get())
            .admobData([] {}, [] {});
    } catch (const std::exception &e) {
        Console::line(QString::fromUtf8(e.what()));
    }
}

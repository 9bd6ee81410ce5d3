/*
 * Loads one application's AdMob statistics and makes it the selected application in the session.
 * admobData gets a fresh token, asks for the statistics, checks the envelope code, pulls three
 * lists out of msg, and stores them with the application's name, thumbnail and screenshots. It
 * then chains LoadTotalEarningsController, so onSuccess waits on the total as well. Any thrown
 * error shows the failure banner and calls onCodeNot200.
 */
#include "controllers/publisher/LoadAppStatisticsController.h"

#include <nlohmann/json.hpp>

#include "api/PublisherApi.h"
#include "api/Envelope.h"
#include "common/Console.h"
#include "controllers/publisher/LoadTotalEarningsController.h"
#include "controllers/session/Relogin.h"
#include "viewkit/Tone.h"
#include "store/SessionStore.h"
#include "store/StatisticsCache.h"

namespace {
// Returns msg[key] only when msg is an object holding an array there; for msg as the string "abc",
// or a missing key, it throws, which admobData catches as a failed load.
Json listMember(const Json &msg, const char *key)
{
    if (!msg.is_object() || !msg.contains(key) || !msg[key].is_array())
        throw std::runtime_error(std::string("statistics member \"") + key + "\" is not a list");
    return msg[key];
}
} // namespace

LoadAppStatisticsController::LoadAppStatisticsController(QWidget *context, qint64 appId, QString thumbNail, QString appName,
                                         std::optional<QStringList> screenShots)
    : Controller(context), m_appId(appId), m_thumbNail(std::move(thumbNail)),
      m_appName(std::move(appName)), m_screenShots(std::move(screenShots))
{
}

QCoro::Task<void> LoadAppStatisticsController::admobData(Callback onSuccess, Callback onCodeNot200)
{
    const LoadAppStatisticsController self = *this;
    const QString failedText = QStringLiteral("Couldn't get the admob data");
    try {
        const std::optional<QString> token = co_await Relogin(self.context()).freshToken();
        // Without a token neither callback runs and this method shows nothing.
        if (!token)
            co_return;
        const Json answer = co_await PublisherApi().appStatistics(self.m_appId, *token);
        if (Envelope::fromJson(answer).code != 200) {
            self.showMessage(QStringLiteral("Failed"), failedText, Tone::Failure);
            call(onCodeNot200);
            co_return;
        }
        const Json msg = answer.contains("msg") ? answer["msg"] : Json();
        // A missing, null, empty-list, empty-object or empty-string msg means no statistics: the
        // three stored lists become empty rather than the load failing.
        const bool noStatistics = msg.is_null() || ((msg.is_array() || msg.is_object()) && msg.empty())
            || (msg.is_string() && msg.get_ref<const std::string &>().empty());
        Json report = Json::array(), apps = Json::array(), adUnits = Json::array();
        if (!noStatistics) {
            // Read all three before storing anything, so a malformed answer leaves the old ones.
            report = listMember(msg, "report");
            apps = listMember(msg, "apps");
            adUnits = listMember(msg, "adunits");
        }
        auto &session = SessionStore::instance();
        // Screenshots given as nullopt are stored as an empty list.
        session.appScreenShots = self.m_screenShots.value_or(QStringList());
        session.appName = self.m_appName;
        session.thumbNail = self.m_thumbNail;
        session.hasStatistics = true;
        Console::line(QString::number(self.m_appId));
        session.admobData = report;
        session.admobAppInfo = apps;
        session.networkAdUnits = adUnits;
        // A load: no success banner.
        session.admobAppId = self.m_appId;
        // A total that does not come is a failure of the whole load: whoever waits is told.
        // Kept, with when they came, once the total is in: a start without the backend shows them.
        LoadTotalEarningsController(self.context(), self.m_appId)
            .getAmount(
                [onSuccess] {
                    // keep is reached only from the total's success callback.
                    StatisticsCache::instance().keep();
                    call(onSuccess);
                },
                onCodeNot200);
    } catch (const std::exception &e) {
        Console::line(QString::fromUtf8(e.what()));
        self.showMessage(QStringLiteral("Failed"), failedText, Tone::Failure);
        call(onCodeNot200);
    }
}

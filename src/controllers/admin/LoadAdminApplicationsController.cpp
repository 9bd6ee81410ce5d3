#include "controllers/admin/LoadAdminApplicationsController.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "api/AdminApi.h"
#include "common/Console.h"
#include "controllers/admin/AdminStep.h"
#include "api/Envelope.h"
#include "controllers/session/Relogin.h"
#include "viewkit/Tone.h"
#include "store/SessionStore.h"

namespace {
// Loads are numbered as they start; the stored list is the one of the highest number stored.
qint64 startedLoads = 0;
qint64 storedLoad = 0;
} // namespace

LoadAdminApplicationsController::LoadAdminApplicationsController(QWidget *context)
    : Controller(context, {QStringLiteral("Add App Successful")})
{
}

QCoro::Task<void> LoadAdminApplicationsController::refresh(QWidget *context)
{
    LoadAdminApplicationsController quiet(context);
    quiet.m_quiet = true;
    return quiet.getApplicationList();
}

QCoro::Task<void> LoadAdminApplicationsController::getApplicationList(Callback onCode200, Callback onCodeNot200)
{
    const LoadAdminApplicationsController self = *this;
    const QString failedText = QStringLiteral("Couldn't get the ApplicationList");
    const qint64 load = ++startedLoads;
    QString failed;
    try {
        const std::optional<QString> token = co_await Relogin(self.context()).freshToken();
        if (!token)
            co_return;
        // Page by page from 1: each answer holds "data" (the page's items) and "total".
        Json list = Json::array();
        for (qint64 number = 1;; ++number) {
            const Envelope envelope = Envelope::fromJson(co_await AdminApi().applicationPage(number, *token));
            if (envelope.code != 200) {
                self.showMessage(QStringLiteral("Failed"),
                                 envelope.msgText ? failedText + QStringLiteral(": ") + *envelope.msgText : failedText,
                                 Tone::Failure);
                call(onCodeNot200);
                co_return;
            }
            const Json &msg = envelope.msgMap();
            if (!msg.contains("data") || !msg["data"].is_array())
                throw std::runtime_error("\"data\" is not a list");
            if (!msg.contains("total") || !msg["total"].is_number_integer())
                throw std::runtime_error("\"total\" is not an integer");
            for (const Json &item : msg["data"])
                list.push_back(item);
            // An empty page ends the loop even when "total" promises more.
            if (msg["data"].empty() || qint64(list.size()) >= msg["total"].get<qint64>())
                break;
        }
        if (load > storedLoad) {
            storedLoad = load;
            SessionStore::instance().adminApplications = list;
            Console::line(QStringLiteral("Total Data Fetched: %1").arg(list.size()));
        } else {
            // A newer load has already stored its list: this answer is older than what is shown.
            Console::line(QStringLiteral("Late application list dropped: %1 applications").arg(list.size()));
        }
        if (!self.m_quiet)
            self.showMessage(QStringLiteral("Add App Successful"), QString(), Tone::Success);
        call(onCode200);
        co_return;
    } catch (const std::exception &e) {
        // Every operation's console failure line starts "Login Error: ", on purpose.
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
        failed = AdminStep::reasonOf(e);
    }
    self.showMessage(QStringLiteral("Failed"), failedText + QStringLiteral(": ") + failed, Tone::Failure);
    call(onCodeNot200);
}

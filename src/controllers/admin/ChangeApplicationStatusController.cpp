#include "controllers/admin/ChangeApplicationStatusController.h"

#include <nlohmann/json.hpp>

#include "api/AdminApi.h"
#include "api/Envelope.h"
#include "common/Console.h"
#include "controllers/admin/LoadAdminApplicationsController.h"
#include "controllers/session/Relogin.h"
#include "viewkit/Tone.h"

ChangeApplicationStatusController::ChangeApplicationStatusController(QWidget *context, qint64 appId, QString status,
                                                               QString rejectionReason)
    : Controller(context, {QStringLiteral("add App Successful")}), m_appId(appId), m_status(std::move(status)),
      m_rejectionReason(std::move(rejectionReason))
{
}

QCoro::Task<void> ChangeApplicationStatusController::changeAppStatus()
{
    const ChangeApplicationStatusController self = *this;
    try {
        const std::optional<QString> token = co_await Relogin(self.context()).freshToken();
        if (!token)
            co_return;
        const Envelope envelope = Envelope::fromJson(co_await AdminApi().changeApplicationStatus(
            self.m_appId, self.m_rejectionReason, self.m_status, *token));
        // A refusal may still have changed something: the list is reloaded either way.
        LoadAdminApplicationsController(self.context()).getApplicationList([] {}, [] {});
        if (envelope.code == 200) {
            self.showMessage(QStringLiteral("add App Successful"), QString(), Tone::Success);
            self.closePage();
        } else {
            self.showMessage(QStringLiteral("Failed"), QStringLiteral("Couldn't get the ApplicationList"),
                             Tone::Failure);
        }
    } catch (const std::exception &e) {
        // Every operation's console failure line starts "Login Error: ", on purpose.
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
    }
}

/*
 * Changes one application's status. save() sends the request under a fresh token, starts a reload
 * of the admin list after any answer, and returns the outcome as an AdminStep. changeAppStatus()
 * turns that step into a message and closes the page on success.
 */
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

QCoro::Task<AdminStep> ChangeApplicationStatusController::save() const
{
    const ChangeApplicationStatusController self = *this;
    // Starts as Failed, so an exception leaves it Failed, with the reason set in the catch.
    AdminStep step{QStringLiteral("the status"), AdminStep::Result::Failed, QString()};
    try {
        const std::optional<QString> token = co_await Relogin(self.context()).freshToken();
        if (!token) {
            // Marked LoggedOut before any request is sent.
            step.result = AdminStep::Result::LoggedOut;
            co_return step;
        }
        const Envelope envelope = Envelope::fromJson(co_await AdminApi().changeApplicationStatus(
            self.m_appId, self.m_rejectionReason, self.m_status, *token));
        // A refusal may still have changed something: the list is reloaded either way.
        LoadAdminApplicationsController::refresh(self.context());
        step.result = envelope.code == 200 ? AdminStep::Result::Saved : AdminStep::Result::Refused;
        step.reason = messageOf(envelope.msgText);
    } catch (const std::exception &e) {
        // Every operation's console failure line starts "Login Error: ", on purpose.
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
        // An exception from the token or the request skips the reload.
        step.reason = AdminStep::reasonOf(e);
    }
    co_return step;
}

QCoro::Task<void> ChangeApplicationStatusController::changeAppStatus()
{
    const ChangeApplicationStatusController self = *this;
    const AdminStep step = co_await self.save();
    switch (step.result) {
    case AdminStep::Result::Saved:
        self.showMessage(QStringLiteral("add App Successful"), QString(), Tone::Success);
        self.closePage();
        break;
    // The user is already on the login page, so nothing more is shown.
    case AdminStep::Result::LoggedOut:
        break;
    // Refused and Failed both land here, with the backend's message or the error's reason.
    default:
        self.showMessage(QStringLiteral("Failed"), QStringLiteral("The status was not changed: ") + step.reason,
                         Tone::Failure);
        break;
    }
}

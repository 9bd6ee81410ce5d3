/*
 * Sends one status change for an application under a fresh token, then starts a reload of the
 * admin application list whatever the backend answered. Code 200 shows the success title in green
 * and closes the page; any other code shows a red failure. An exception from the token or the
 * request only writes a console line and shows nothing.
 */
#include "controllers/admin/AdminChangeAppStatusController.h"

#include <nlohmann/json.hpp>

#include "api/AdminChangeAppStatusHttps.h"
#include "api/SignUpExtractor.h"
#include "common/Console.h"
#include "controllers/admin/AdminApplicationListController.h"
#include "controllers/session/TokenMaker.h"
#include "shell/NamedColors.h"

AdminChangeAppStatusController::AdminChangeAppStatusController(QWidget *context, qint64 appId, QString status,
                                                               QString rejectionReason)
    : Controller(context, {QStringLiteral("add App Successful")}), m_appId(appId), m_status(std::move(status)),
      m_rejectionReason(std::move(rejectionReason))
{
}

QCoro::Task<void> AdminChangeAppStatusController::changeAppStatus()
{
    // A copy held in the coroutine frame, so the steps after each co_await read members from it
    // rather than through this.
    const AdminChangeAppStatusController self = *this;
    try {
        const std::optional<QString> token = co_await TokenMaker(self.context()).freshToken();
        // No token ends the coroutine with no message and no reload.
        if (!token)
            co_return;
        const SignUpExtractor envelope = SignUpExtractor::fromJson(co_await AdminChangeAppStatusHttps().changeAppStatusHttps(
            self.m_appId, self.m_rejectionReason, self.m_status, *token));
        // A refusal may still have changed something: the list is reloaded either way.
        AdminApplicationListController(self.context()).getApplicationList([] {}, [] {});
        // The reload's task is not awaited and its callbacks are empty, so its outcome has no
        // bearing on which message is shown here.
        if (envelope.code == 200) {
            self.showMessage(QStringLiteral("add App Successful"), QString(), NamedColors::green());
            self.closePage();
        } else {
            self.showMessage(QStringLiteral("Failed"), QStringLiteral("Couldn't get the ApplicationList"),
                             NamedColors::red());
        }
    } catch (const std::exception &e) {
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
    }
}

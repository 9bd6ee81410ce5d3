/*
 * Sets an ad unit's AdMob token. The trimmed token is checked locally, then sent through
 * AdminRequest against baseUrl(); on success the admin list is reloaded, onSuccess runs and a
 * green banner shows the backend's text.
 */
#include "controllers/admin/SetAdUnitTokenController.h"

#include <nlohmann/json.hpp>

#include "api/AdminApi.h"
#include "common/Console.h"
#include "controllers/admin/AdminChecks.h"
#include "controllers/admin/AdminRequest.h"
#include "controllers/admin/LoadAdminApplicationsController.h"
#include "viewkit/Tone.h"

SetAdUnitTokenController::SetAdUnitTokenController(QWidget *context, qint64 adUnitId, QString adUnitToken)
    // "add ddUnit Successful" is the title users and tests know, spelled as it is on purpose.
    : Controller(context, {QStringLiteral("add ddUnit Successful")}), m_adUnitId(adUnitId),
      m_setAdUnitTokenController(adUnitToken.trimmed())
{
}

QCoro::Task<void> SetAdUnitTokenController::add(Callback onSuccess, Callback onFailure)
{
    const SetAdUnitTokenController self = *this;
    // The token was trimmed in the constructor, so the check sees it without surrounding spaces. A
    // failing token is logged with the usual prefix and sends no request.
    if (const AdminChecks::Message wrong = AdminChecks::adUnitToken(self.m_setAdUnitTokenController)) {
        Console::line(QStringLiteral("Login Error: the ad unit token was not sent: ") + *wrong);
        call(onFailure);
        self.showMessage(QStringLiteral("Not added"), *wrong, Tone::Failure);
        co_return;
    }
    co_await AdminRequest::send(
        self,
        [&](QString token) -> QCoro::Task<Json> {
            co_return co_await AdminApi(baseUrl()).setAdUnitToken(self.m_adUnitId, self.m_setAdUnitTokenController,
                                                                  token);
        },
        [&](const QString &text, const Json &) {
            // The token shows on the admin's list; the publisher's list is the publisher's own.
            LoadAdminApplicationsController::refresh(self.context());
            // onSuccess runs before the admin list reload has finished, since refresh is not
            // awaited.
            call(onSuccess);
            self.showMessage(QStringLiteral("add ddUnit Successful"), text, Tone::Success);
        },
        onFailure, QStringLiteral("Not added"));
}

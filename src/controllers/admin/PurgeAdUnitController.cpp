/*
 * Hard-deletes one ad unit by id through AdminRequest against baseUrl(). On success it reloads the
 * admin application list, calls onSuccess and shows the backend's text in a green banner.
 */
#include "controllers/admin/PurgeAdUnitController.h"

#include <nlohmann/json.hpp>

#include "api/AdminApi.h"
#include "controllers/admin/AdminRequest.h"
#include "controllers/admin/LoadAdminApplicationsController.h"
#include "viewkit/Tone.h"

PurgeAdUnitController::PurgeAdUnitController(QWidget *context, qint64 adUnitId)
    // "add ddUnit Successful" is the title users and tests know, spelled as it is on purpose.
    : Controller(context, {QStringLiteral("add ddUnit Successful")}), m_adUnitId(adUnitId)
{
}

QCoro::Task<void> PurgeAdUnitController::deleteAdUnit(Callback onSuccess, Callback onFailure)
{
    const PurgeAdUnitController self = *this;
    co_await AdminRequest::send(
        self,
        [&](QString token) -> QCoro::Task<Json> {
            co_return co_await AdminApi(baseUrl()).hardDeleteAdUnit(self.m_adUnitId, token);
        },
        [&](const QString &text, const Json &) {
            // The admin list is reloaded so that the removed unit drops out of it.
            LoadAdminApplicationsController::refresh(self.context());
            call(onSuccess);
            self.showMessage(QStringLiteral("add ddUnit Successful"), text, Tone::Success);
        },
        onFailure, QStringLiteral("Not added"));
}

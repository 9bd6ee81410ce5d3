/*
 * Asks the backend to rebuild one panel's report through AdminRequest. On success the panel list
 * is reloaded, onSuccess runs and the backend's text shows in green.
 */
#include "controllers/admin/RefreshPanelReportController.h"

#include <nlohmann/json.hpp>

#include "api/AdminApi.h"
#include "controllers/admin/AdminRequest.h"
#include "controllers/admin/LoadPanelsController.h"
#include "viewkit/Tone.h"

RefreshPanelReportController::RefreshPanelReportController(QWidget *context, qint64 panelId)
    : Controller(context, {QStringLiteral("Report updated")}), m_panelId(panelId)
{
}

QCoro::Task<void> RefreshPanelReportController::update(Callback onSuccess, Callback onFailure)
{
    const RefreshPanelReportController self = *this;
    co_await AdminRequest::send(
        self,
        [&](QString token) -> QCoro::Task<Json> { co_return co_await AdminApi().updateReport(self.m_panelId, token); },
        [&](const QString &text, const Json &) {
            // The panel's time of the last update is on its card.
            LoadPanelsController(self.context()).getPanel({}, {});
            // The panel reload starts with empty callbacks, so only its own red banner would
            // report a failure, and onSuccess does not wait for it to finish.
            call(onSuccess);
            self.showMessage(QStringLiteral("Report updated"), text, Tone::Success);
        },
        onFailure, QStringLiteral("Failed"));
}

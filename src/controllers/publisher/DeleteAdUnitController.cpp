#include "controllers/publisher/DeleteAdUnitController.h"

#include <nlohmann/json.hpp>

#include "api/PublisherApi.h"
#include "controllers/publisher/LoadApplicationsController.h"
#include "controllers/session/AuthorisedRequest.h"
#include "viewkit/Tone.h"

DeleteAdUnitController::DeleteAdUnitController(QWidget *context, qint64 adUnitId)
    : Controller(context, {QStringLiteral("add ddUnit Successful")}), m_adUnitId(adUnitId)
{
}

QCoro::Task<void> DeleteAdUnitController::deleteAdUnit(Callback onSuccess, Callback onFailure)
{
    const DeleteAdUnitController self = *this;
    co_await AuthorisedRequest::send(
        self,
        [&](QString token) -> QCoro::Task<Json> {
            co_return co_await PublisherApi(baseUrl()).deleteAdUnit(self.m_adUnitId, token);
        },
        [&](const QString &text) {
            LoadApplicationsController::refresh(self.context());
            call(onSuccess);
            self.showMessage(QStringLiteral("add ddUnit Successful"), text, Tone::Success);
        },
        onFailure);
}

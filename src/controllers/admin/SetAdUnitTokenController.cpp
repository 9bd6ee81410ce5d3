#include "controllers/admin/SetAdUnitTokenController.h"

#include <nlohmann/json.hpp>

#include "api/AdminApi.h"
#include "controllers/publisher/LoadApplicationsController.h"
#include "controllers/session/AuthorisedRequest.h"
#include "viewkit/Tone.h"

SetAdUnitTokenController::SetAdUnitTokenController(QWidget *context, qint64 adUnitId, QString adUnitToken)
    // "add ddUnit Successful" is the title users and tests know, spelled as it is on purpose.
    : Controller(context, {QStringLiteral("add ddUnit Successful")}), m_adUnitId(adUnitId),
      m_setAdUnitTokenController(std::move(adUnitToken))
{
}

QCoro::Task<void> SetAdUnitTokenController::add(Callback onSuccess, Callback onFailure)
{
    const SetAdUnitTokenController self = *this;
    co_await AuthorisedRequest::send(
        self,
        [&](QString token) -> QCoro::Task<Json> {
            co_return co_await AdminApi(baseUrl()).setAdUnitToken(self.m_adUnitId, self.m_setAdUnitTokenController,
                                                                                 token);
        },
        [&](const QString &text) {
            LoadApplicationsController::refresh(self.context());
            call(onSuccess);
            self.showMessage(QStringLiteral("add ddUnit Successful"), text, Tone::Success);
        },
        onFailure);
}

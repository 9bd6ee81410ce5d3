/*
 * Deletes the ad unit whose id is given at construction: the id is sent with the token through
 * AuthorisedRequest::send, and on success the application list reload starts, onSuccess runs and
 * the server's text is shown.
 */
#include "controllers/publisher/DeleteAdUnit.h"

#include <nlohmann/json.hpp>

#include "api/AddUnitConnection.h"
#include "controllers/publisher/ApplicationListController.h"
#include "controllers/session/AuthorisedRequest.h"
#include "shell/NamedColors.h"

DeleteAdUnit::DeleteAdUnit(QWidget *context, qint64 adUnitId)
    : Controller(context, {QStringLiteral("add ddUnit Successful")}), m_adUnitId(adUnitId)
{
}

QCoro::Task<void> DeleteAdUnit::deleteAdUnit(Callback onSuccess, Callback onFailure)
{
    // The copy keeps m_adUnitId in the coroutine frame for the request lambda.
    const DeleteAdUnit self = *this;
    co_await AuthorisedRequest::send(
        self,
        [&](QString token) -> QCoro::Task<Json> {
            co_return co_await AddUnitConnection(baseUrl()).deleteAdunit(self.m_adUnitId, token);
        },
        [&](const QString &text) {
            ApplicationListController::refresh(self.context());
            call(onSuccess);
            self.showMessage(QStringLiteral("add ddUnit Successful"), text, NamedColors::green());
        },
        onFailure);
}

/*
 * Sends an ad unit's id and token through an authorised request to the admin service. On success
 * the application list is refreshed, onSuccess runs and the server's text shows in a green banner.
 * onFailure is handed on to the request.
 */
#include "controllers/admin/AdUnitToken.h"

#include <nlohmann/json.hpp>

#include "api/AdminAddUnitConnection.h"
#include "controllers/publisher/ApplicationListController.h"
#include "controllers/session/AuthorisedRequest.h"
#include "shell/NamedColors.h"

AdUnitToken::AdUnitToken(QWidget *context, qint64 adUnitId, QString adUnitToken)
    : Controller(context, {QStringLiteral("add ddUnit Successful")}), m_adUnitId(adUnitId),
      m_adUnitToken(std::move(adUnitToken))
{
}

QCoro::Task<void> AdUnitToken::add(Callback onSuccess, Callback onFailure)
{
    const AdUnitToken self = *this;
    co_await AuthorisedRequest::send(
        self,
        [&](QString token) -> QCoro::Task<Json> {
            co_return co_await AdminAddUnitConnection(baseUrl()).setAdUnitToken(self.m_adUnitId, self.m_adUnitToken,
                                                                                 token);
        },
        [&](const QString &text) {
            ApplicationListController::refresh(self.context());
            call(onSuccess);
            self.showMessage(QStringLiteral("add ddUnit Successful"), text, NamedColors::green());
        },
        onFailure);
}

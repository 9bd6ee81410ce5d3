/*
 * Deletes one ad unit by id through AuthorisedRequest. On success it starts a reload of the admin
 * application list, runs onSuccess, then shows a green message with the backend's text.
 */
#include "controllers/admin/HardDeleteAdUnit.h"

#include <nlohmann/json.hpp>

#include "api/AdminAddUnitConnection.h"
#include "controllers/admin/AdminApplicationListController.h"
#include "controllers/session/AuthorisedRequest.h"
#include "shell/NamedColors.h"

HardDeleteAdUnit::HardDeleteAdUnit(QWidget *context, qint64 adUnitId)
    : Controller(context, {QStringLiteral("add ddUnit Successful")}), m_adUnitId(adUnitId)
{
}

QCoro::Task<void> HardDeleteAdUnit::deleteAdUnit(Callback onSuccess, Callback onFailure)
{
    const HardDeleteAdUnit self = *this;
    co_await AuthorisedRequest::send(
        self,
        [&](QString token) -> QCoro::Task<Json> {
            co_return co_await AdminAddUnitConnection(baseUrl()).hardDeleteToken(self.m_adUnitId, token);
        },
        [&](const QString &text) {
            // The reload's task is not awaited, so onSuccess and the message do not wait for the
            // list.
            AdminApplicationListController(self.context()).getApplicationList();
            call(onSuccess);
            self.showMessage(QStringLiteral("add ddUnit Successful"), text, NamedColors::green());
        },
        onFailure);
}

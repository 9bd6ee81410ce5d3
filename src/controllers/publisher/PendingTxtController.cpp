/*
 * Sends the address of an application's text file: only the txtUrl field is validated, then the
 * address goes with appId and the token through AuthorisedRequest::send to provideTxt. Success
 * starts the application list reload, shows the server's text, closes the page and calls
 * onSuccess.
 */
#include "controllers/publisher/PendingTxtController.h"

#include <nlohmann/json.hpp>

#include "api/AddAppVerificationFormsConnection.h"
#include "controllers/publisher/ApplicationListController.h"
#include "controllers/session/AuthorisedRequest.h"
#include "shell/NamedColors.h"
#include "validation/AddApplicationValidator.h"

PendingTxtController::PendingTxtController(QWidget *context)
    : Controller(context, {QStringLiteral("add App Successful")})
{
}

QCoro::Task<void> PendingTxtController::addTxt(Callback onSuccess, Callback onFailure)
{
    const PendingTxtController self = *this;
    const QString address = self.txtUrl.text();
    AddApplicationValidator::Fields fields;
    fields.appUrlController = address;
    const QString message = AddApplicationValidator::addApplicationAllFields(fields);
    if (!message.isEmpty()) {
        // Here onFailure runs before the banner is shown; nothing has been sent.
        call(onFailure);
        self.showMessage(QStringLiteral("add Application Failed"), message, NamedColors::red());
        co_return;
    }
    co_await AuthorisedRequest::send(
        self,
        [&](QString token) -> QCoro::Task<Json> {
            // The token comes before the address in this call's arguments.
            co_return co_await AddAppVerificationFormsConnection(baseUrl()).provideTxt(self.appId, token, address);
        },
        [&](const QString &text) {
            ApplicationListController::refresh(self.context());
            self.showMessage(QStringLiteral("add App Successful"), text, NamedColors::green());
            self.closePage();
            call(onSuccess);
        },
        onFailure);
}

/*
 * Registers a new application: the name, address and description fields are validated together
 * and, if the validator returns no message, are sent with platform through
 * AuthorisedRequest::send. Success starts a reload of the application list, shows the server's
 * text, closes the page and then calls onSuccess; a validation failure shows "add Application
 * Failed" and calls onFailure with nothing sent.
 */
#include "controllers/publisher/FirstVerificationController.h"

#include <nlohmann/json.hpp>

#include "api/AddAppVerificationFormsConnection.h"
#include "controllers/publisher/ApplicationListController.h"
#include "controllers/session/AuthorisedRequest.h"
#include "shell/NamedColors.h"
#include "validation/AddApplicationValidator.h"

FirstVerificationController::FirstVerificationController(QWidget *context)
    : Controller(context, {QStringLiteral("add App Successful")})
{
}

QCoro::Task<void> FirstVerificationController::firstVerification(Callback onSuccess, Callback onFailure)
{
    const FirstVerificationController self = *this;
    AddApplicationValidator::Fields fields;
    fields.addApplicationNameController = self.name.text();
    fields.appUrlController = self.url.text();
    fields.descriptionController = self.description.text();
    const QString message = AddApplicationValidator::addApplicationAllFields(fields);
    if (!message.isEmpty()) {
        self.showMessage(QStringLiteral("add Application Failed"), message, NamedColors::red());
        call(onFailure);
        co_return;
    }
    co_await AuthorisedRequest::send(
        self,
        [&](QString token) -> QCoro::Task<Json> {
            // No application id is passed here; description, name, address, platform and token go
            // in that order.
            co_return co_await AddAppVerificationFormsConnection(baseUrl()).addApp(
                *fields.descriptionController, *fields.addApplicationNameController, *fields.appUrlController,
                self.platform, token);
        },
        [&](const QString &text) {
            ApplicationListController::refresh(self.context());
            self.showMessage(QStringLiteral("add App Successful"), text, NamedColors::green());
            self.closePage();
            call(onSuccess);
        },
        onFailure);
}

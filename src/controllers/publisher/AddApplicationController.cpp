/*
 * Once the validator accepts a new application's name, address, description and platform, sends
 * them for first review through AuthorisedRequest against baseUrl().
 */
#include "controllers/publisher/AddApplicationController.h"

#include <nlohmann/json.hpp>

#include "api/PublisherApi.h"
#include "controllers/publisher/LoadApplicationsController.h"
#include "controllers/session/AuthorisedRequest.h"
#include "viewkit/Tone.h"
#include "validation/AddApplicationValidator.h"

AddApplicationController::AddApplicationController(QWidget *context)
    : Controller(context, {QStringLiteral("add App Successful")})
{
}

QCoro::Task<void> AddApplicationController::firstVerification(Callback onSuccess, Callback onFailure)
{
    const AddApplicationController self = *this;
    AddApplicationValidator::Fields fields;
    fields.addApplicationNameController = self.name.text();
    fields.appUrlController = self.url.text();
    fields.descriptionController = self.description.text();
    // An empty message means the fields passed. Any other text is the reason shown in red, and no
    // request is sent.
    const QString message = AddApplicationValidator::addApplicationAllFields(fields);
    if (!message.isEmpty()) {
        self.showMessage(QStringLiteral("add Application Failed"), message, Tone::Failure);
        call(onFailure);
        co_return;
    }
    co_await AuthorisedRequest::send(
        self,
        [&](QString token) -> QCoro::Task<Json> {
            co_return co_await PublisherApi(baseUrl()).addApplication(
                *fields.descriptionController, *fields.addApplicationNameController, *fields.appUrlController,
                self.platform, token);
        },
        [&](const QString &text) {
            // The publisher's application list is reloaded so that the new application appears.
            // onSuccess runs only after the page has been closed.
            LoadApplicationsController::refresh(self.context());
            self.showMessage(QStringLiteral("add App Successful"), text, Tone::Success);
            self.closePage();
            call(onSuccess);
        },
        onFailure);
}

/*
 * Edits a registered application: the name, address and description are read from the three text
 * fields, validated together, and sent with the application id and platform through
 * AuthorisedRequest::send. A validation failure shows the validator's message and calls onFailure
 * with no request made; a request failure is shown under the title "Failed" given as send's last
 * argument.
 */
#include "controllers/publisher/EditApplicationController.h"

#include <nlohmann/json.hpp>

#include "api/PublisherApi.h"
#include "controllers/publisher/LoadApplicationsController.h"
#include "controllers/session/AuthorisedRequest.h"
#include "viewkit/Tone.h"
#include "validation/AddApplicationValidator.h"

EditApplicationController::EditApplicationController(qint64 appId, TextField description, TextField name,
                                                                 TextField url, QWidget *context, QString platform)
    : Controller(context, {QStringLiteral("successfully added")}), m_appId(appId),
      m_description(std::move(description)), m_name(std::move(name)), m_url(std::move(url)),
      m_platform(std::move(platform))
{
}

QCoro::Task<void> EditApplicationController::editApp(Callback onSuccess, Callback onFailure)
{
    const EditApplicationController self = *this;
    AddApplicationValidator::Fields fields;
    fields.addApplicationNameController = self.m_name.text();
    fields.appUrlController = self.m_url.text();
    fields.descriptionController = self.m_description.text();
    const QString message = AddApplicationValidator::addApplicationAllFields(fields);
    if (!message.isEmpty()) {
        self.showMessage(QStringLiteral("Failed"), message, Tone::Failure);
        // Nothing was sent: the button that asked is ready again at once.
        call(onFailure);
        co_return;
    }
    co_await AuthorisedRequest::send(
        self,
        [&](QString token) -> QCoro::Task<Json> {
            // Each optional in fields was set above, so the dereferences read the same texts that
            // passed validation.
            co_return co_await PublisherApi(baseUrl()).editApplication(
                *fields.descriptionController, self.m_appId, *fields.addApplicationNameController,
                *fields.appUrlController, self.m_platform, token);
        },
        [&](const QString &text) {
            // On success the reload starts, the banner is shown and the page is closed before
            // onSuccess runs.
            LoadApplicationsController::refresh(self.context());
            self.showMessage(QStringLiteral("successfully added"), text, Tone::Success);
            self.closePage();
            call(onSuccess);
        },
        onFailure, QStringLiteral("Failed"));
}

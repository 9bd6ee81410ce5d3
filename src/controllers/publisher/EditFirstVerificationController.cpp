/*
 * Edits an application through AddAppVerificationFormsConnection::editAddApp: name, address and
 * description are read from the text fields, validated together, and sent with the application id
 * and platform via AuthorisedRequest::send. On success the application list reload starts, the
 * server's text is shown, the page closes and onSuccess runs; a failed request calls onFailure
 * under the title "Failed".
 */
#include "controllers/publisher/EditFirstVerificationController.h"

#include <nlohmann/json.hpp>

#include "api/AddAppVerificationFormsConnection.h"
#include "controllers/publisher/ApplicationListController.h"
#include "controllers/session/AuthorisedRequest.h"
#include "shell/NamedColors.h"
#include "validation/AddApplicationValidator.h"

EditFirstVerificationController::EditFirstVerificationController(qint64 appId, TextField description, TextField name,
                                                                 TextField url, QWidget *context, QString platform)
    : Controller(context, {QStringLiteral("successfully added")}), m_appId(appId),
      m_description(std::move(description)), m_name(std::move(name)), m_url(std::move(url)),
      m_platform(std::move(platform))
{
}

QCoro::Task<void> EditFirstVerificationController::editApp(Callback onSuccess, Callback onFailure)
{
    const EditFirstVerificationController self = *this;
    AddApplicationValidator::Fields fields;
    fields.addApplicationNameController = self.m_name.text();
    fields.appUrlController = self.m_url.text();
    fields.descriptionController = self.m_description.text();
    const QString message = AddApplicationValidator::addApplicationAllFields(fields);
    if (!message.isEmpty()) {
        self.showMessage(QStringLiteral("Failed"), message, NamedColors::red());
        // On a validation failure only the banner appears; neither onSuccess nor onFailure is
        // called here.
        co_return;
    }
    co_await AuthorisedRequest::send(
        self,
        [&](QString token) -> QCoro::Task<Json> {
            // The dereferenced optionals were all set above, so they carry the same texts the
            // validator passed.
            co_return co_await AddAppVerificationFormsConnection(baseUrl()).editAddApp(
                *fields.descriptionController, self.m_appId, *fields.addApplicationNameController,
                *fields.appUrlController, self.m_platform, token);
        },
        [&](const QString &text) {
            ApplicationListController::refresh(self.context());
            self.showMessage(QStringLiteral("successfully added"), text, NamedColors::green());
            self.closePage();
            call(onSuccess);
        },
        onFailure, QStringLiteral("Failed"));
}

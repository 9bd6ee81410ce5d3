#include "controllers/publisher/EditFirstVerificationController.h"

#include <nlohmann/json.hpp>

#include "api/AddAppVerificationFormsConnection.h"
#include "api/SignUpExtractor.h"
#include "common/Console.h"
#include "controllers/publisher/ApplicationListController.h"
#include "controllers/session/TokenMaker.h"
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
        co_return;
    }
    try {
        const std::optional<QString> token = co_await TokenMaker(self.context()).freshToken();
        if (!token)
            co_return;
        const SignUpExtractor envelope = SignUpExtractor::fromJson(
            co_await AddAppVerificationFormsConnection(baseUrl()).editAddApp(
                *fields.descriptionController, self.m_appId, *fields.addApplicationNameController,
                *fields.appUrlController, self.m_platform, *token));
        if (envelope.code == 200) {
            ApplicationListController::refresh(self.context());
            self.showMessage(QStringLiteral("successfully added"), messageOf(envelope.msgText), NamedColors::green());
            self.closePage();
            call(onSuccess);
        } else {
            call(onFailure);
            self.showMessage(QStringLiteral("Failed"), messageOf(envelope.msgText), NamedColors::red());
        }
    } catch (const std::exception &e) {
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
        call(onFailure);
    }
}

#include "controllers/publisher/FirstVerificationController.h"

#include <nlohmann/json.hpp>

#include "api/AddAppVerificationFormsConnection.h"
#include "api/SignUpExtractor.h"
#include "common/Console.h"
#include "controllers/publisher/ApplicationListController.h"
#include "controllers/session/TokenMaker.h"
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
    try {
        const std::optional<QString> token = co_await TokenMaker(self.context()).freshToken();
        if (!token)
            co_return;
        const SignUpExtractor envelope = SignUpExtractor::fromJson(co_await AddAppVerificationFormsConnection(baseUrl()).addApp(
            *fields.descriptionController, *fields.addApplicationNameController, *fields.appUrlController, self.platform,
            *token));
        if (envelope.code == 200) {
            ApplicationListController::refresh(self.context());
            self.showMessage(QStringLiteral("add App Successful"), messageOf(envelope.msgText), NamedColors::green());
            self.closePage();
            call(onSuccess);
        } else {
            call(onFailure);
            self.showMessage(QStringLiteral("Not added"), messageOf(envelope.msgText), NamedColors::red());
        }
    } catch (const std::exception &e) {
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
        call(onFailure);
    }
}

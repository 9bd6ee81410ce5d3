#include "controllers/publisher/PendingTxtController.h"

#include <nlohmann/json.hpp>

#include "api/AddAppVerificationFormsConnection.h"
#include "api/SignUpExtractor.h"
#include "common/Console.h"
#include "controllers/publisher/ApplicationListController.h"
#include "controllers/session/TokenMaker.h"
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
        call(onFailure);
        self.showMessage(QStringLiteral("add Application Failed"), message, NamedColors::red());
        co_return;
    }
    try {
        const std::optional<QString> token = co_await TokenMaker(self.context()).freshToken();
        if (!token)
            co_return;
        const SignUpExtractor envelope = SignUpExtractor::fromJson(
            co_await AddAppVerificationFormsConnection(baseUrl()).provideTxt(self.appId, *token, address));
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

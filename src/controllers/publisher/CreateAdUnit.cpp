#include "controllers/publisher/CreateAdUnit.h"

#include <nlohmann/json.hpp>

#include "api/AddUnitConnection.h"
#include "api/SignUpExtractor.h"
#include "common/Console.h"
#include "controllers/publisher/ApplicationListController.h"
#include "controllers/session/TokenMaker.h"
#include "shell/NamedColors.h"
#include "validation/AddApplicationValidator.h"

CreateAdUnit::CreateAdUnit(QWidget *context) : Controller(context, {QStringLiteral("add ddUnit Successful")}) {}

QCoro::Task<void> CreateAdUnit::create(Callback onCode200, Callback onCodeNot200)
{
    const CreateAdUnit self = *this;
    const QString unitName = self.name.text();
    AddApplicationValidator::Fields fields;
    fields.addApplicationNameController = unitName;
    const QString message = AddApplicationValidator::addApplicationAllFields(fields);
    if (!message.isEmpty()) {
        self.showMessage(QStringLiteral("Failed"), message, NamedColors::red());
        call(onCodeNot200);
        co_return;
    }
    try {
        const std::optional<QString> token = co_await TokenMaker(self.context()).freshToken();
        if (!token)
            co_return;
        const SignUpExtractor envelope = SignUpExtractor::fromJson(
            co_await AddUnitConnection(baseUrl()).createAdUnit(unitName, self.type, self.appId, *token));
        if (envelope.code == 200) {
            ApplicationListController::refresh(self.context());
            call(onCode200);
            self.showMessage(QStringLiteral("add ddUnit Successful"), messageOf(envelope.msgText), NamedColors::green());
        } else {
            call(onCodeNot200);
            self.showMessage(QStringLiteral("Not added"), messageOf(envelope.msgText), NamedColors::red());
        }
    } catch (const std::exception &e) {
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
        call(onCodeNot200);
    }
}

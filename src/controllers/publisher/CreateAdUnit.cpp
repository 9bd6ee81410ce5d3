/*
 * Creates an ad unit for the application in appId: the text of the name field is validated, then
 * sent with type and appId through AuthorisedRequest::send, and on success the application list
 * reload starts before the callback and banner run.
 */
#include "controllers/publisher/CreateAdUnit.h"

#include <nlohmann/json.hpp>

#include "api/AddUnitConnection.h"
#include "controllers/publisher/ApplicationListController.h"
#include "controllers/session/AuthorisedRequest.h"
#include "shell/NamedColors.h"
#include "validation/AddApplicationValidator.h"

CreateAdUnit::CreateAdUnit(QWidget *context) : Controller(context, {QStringLiteral("add ddUnit Successful")}) {}

QCoro::Task<void> CreateAdUnit::create(Callback onCode200, Callback onCodeNot200)
{
    // Fields are read from this copy in the coroutine frame, and the lambdas below capture it by
    // reference while send is awaited.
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
    co_await AuthorisedRequest::send(
        self,
        [&](QString token) -> QCoro::Task<Json> {
            co_return co_await AddUnitConnection(baseUrl()).createAdUnit(unitName, self.type, self.appId, token);
        },
        [&](const QString &text) {
            ApplicationListController::refresh(self.context());
            call(onCode200);
            self.showMessage(QStringLiteral("add ddUnit Successful"), text, NamedColors::green());
        },
        onCodeNot200);
}

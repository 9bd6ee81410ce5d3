/*
 * Creates an ad unit: the text of the name field is validated, and if the validator returns no
 * message it is sent with type and appId through AuthorisedRequest::send, which supplies the
 * token. On success the applications reload starts, onCode200 runs, and then the server's text is
 * shown under the success title.
 */
#include "controllers/publisher/CreateAdUnitController.h"

#include <nlohmann/json.hpp>

#include "api/PublisherApi.h"
#include "controllers/publisher/LoadApplicationsController.h"
#include "controllers/session/AuthorisedRequest.h"
#include "viewkit/Tone.h"
#include "validation/AddApplicationValidator.h"

// "add ddUnit Successful" is the title users and tests know, spelled as it is on purpose.
CreateAdUnitController::CreateAdUnitController(QWidget *context) : Controller(context, {QStringLiteral("add ddUnit Successful")}) {}

QCoro::Task<void> CreateAdUnitController::create(Callback onCode200, Callback onCodeNot200)
{
    const CreateAdUnitController self = *this;
    const QString unitName = self.name.text();
    AddApplicationValidator::Fields fields;
    fields.addApplicationNameController = unitName;
    const QString message = AddApplicationValidator::addApplicationAllFields(fields);
    if (!message.isEmpty()) {
        self.showMessage(QStringLiteral("Failed"), message, Tone::Failure);
        // Nothing was sent, so the failure callback runs here rather than through send.
        call(onCodeNot200);
        co_return;
    }
    co_await AuthorisedRequest::send(
        self,
        [&](QString token) -> QCoro::Task<Json> {
            co_return co_await PublisherApi(baseUrl()).createAdUnit(unitName, self.type, self.appId, token);
        },
        [&](const QString &text) {
            // refresh returns without awaiting the reload.
            LoadApplicationsController::refresh(self.context());
            call(onCode200);
            self.showMessage(QStringLiteral("add ddUnit Successful"), text, Tone::Success);
        },
        onCodeNot200);
}

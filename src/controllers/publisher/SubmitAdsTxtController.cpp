/*
 * Submits the address of the published ads text file for the application in appId: the txtUrl text
 * is validated alone, then sent through AuthorisedRequest::send. Success reloads the applications,
 * shows the server's text, closes the page and calls onSuccess; a rejected address calls onFailure
 * and shows "add Application Failed" without sending anything.
 */
#include "controllers/publisher/SubmitAdsTxtController.h"

#include <nlohmann/json.hpp>

#include "api/PublisherApi.h"
#include "controllers/publisher/LoadApplicationsController.h"
#include "controllers/session/AuthorisedRequest.h"
#include "viewkit/Tone.h"
#include "validation/AddApplicationValidator.h"

SubmitAdsTxtController::SubmitAdsTxtController(QWidget *context)
    : Controller(context, {QStringLiteral("add App Successful")})
{
}

QCoro::Task<void> SubmitAdsTxtController::addTxt(Callback onSuccess, Callback onFailure)
{
    // Reading appId and txtUrl from this copy keeps their values fixed while send is awaited.
    const SubmitAdsTxtController self = *this;
    const QString address = self.txtUrl.text();
    AddApplicationValidator::Fields fields;
    fields.appUrlController = address;
    const QString message = AddApplicationValidator::addApplicationAllFields(fields);
    if (!message.isEmpty()) {
        call(onFailure);
        self.showMessage(QStringLiteral("add Application Failed"), message, Tone::Failure);
        co_return;
    }
    co_await AuthorisedRequest::send(
        self,
        [&](QString token) -> QCoro::Task<Json> {
            co_return co_await PublisherApi(baseUrl()).provideAdsTxt(self.appId, token, address);
        },
        [&](const QString &text) {
            LoadApplicationsController::refresh(self.context());
            self.showMessage(QStringLiteral("add App Successful"), text, Tone::Success);
            self.closePage();
            call(onSuccess);
        },
        onFailure);
}

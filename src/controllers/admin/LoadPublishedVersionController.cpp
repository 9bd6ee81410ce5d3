/*
 * Reads the client version the backend requires through AdminRequest, which gets the token and
 * handles failures, and stores it in the session store before calling onSuccess.
 */
#include "controllers/admin/LoadPublishedVersionController.h"

#include <nlohmann/json.hpp>

#include "api/AccountApi.h"
#include "api/Envelope.h"
#include "controllers/admin/AdminRequest.h"
#include "store/SessionStore.h"

LoadPublishedVersionController::LoadPublishedVersionController(QWidget *context) : Controller(context) {}

QCoro::Task<void> LoadPublishedVersionController::load(Callback onSuccess, Callback onFailure)
{
    const LoadPublishedVersionController self = *this;
    co_await AdminRequest::send(
        self, [](QString token) -> QCoro::Task<Json> { co_return co_await AccountApi().getVersion(token); },
        [&](const QString &, const Json &answer) {
            // The answer's msg must be a map, and its "version" text becomes the stored version.
            SessionStore::instance().appVersion = requireText(Envelope::fromJson(answer).msgMap(), "version");
            call(onSuccess);
        },
        onFailure, QStringLiteral("Failed"));
}

/*
 * Gets a panel's authorisation address from the backend through AdminRequest and passes it on only
 * when it parses as an http or https address with a host.
 */
#include "controllers/admin/RequestPanelAuthUrlController.h"

#include <QUrl>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "api/AdminApi.h"
#include "controllers/admin/AdminRequest.h"

RequestPanelAuthUrlController::RequestPanelAuthUrlController(QWidget *context, qint64 panelId)
    : Controller(context), m_panelId(panelId)
{
}

QCoro::Task<void> RequestPanelAuthUrlController::update(Callback onSuccess, Callback onFailure)
{
    // The plain-callback form drops the address and calls onSuccess once an address is accepted.
    return update([onSuccess](const QString &) { call(onSuccess); }, std::move(onFailure));
}

QCoro::Task<void> RequestPanelAuthUrlController::update(AddressCallback onAddress, Callback onFailure)
{
    const RequestPanelAuthUrlController self = *this;
    co_await AdminRequest::send(
        self,
        [&](QString token) -> QCoro::Task<Json> { co_return co_await AdminApi().panelAuthUrl(self.m_panelId, token); },
        [&](const QString &text, const Json &) {
            // Only a web address is handed on to be opened: never a file, script or app link.
            const QUrl address(text.trimmed(), QUrl::StrictMode);
            const QString scheme = address.scheme().toLower();
            if (!address.isValid() || address.host().isEmpty()
                || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
                throw std::runtime_error("the authorisation address is not an http or https address");
            if (onAddress)
                onAddress(address.toString());
        },
        onFailure, QStringLiteral("Failed"));
}

#include "controllers/admin/RequestPanelAuthUrlController.h"

#include <nlohmann/json.hpp>

#include "api/AdminApi.h"
#include "api/Envelope.h"
#include "common/Console.h"
#include "controllers/session/Relogin.h"

RequestPanelAuthUrlController::RequestPanelAuthUrlController(QWidget *context, qint64 panelId) : Controller(context), m_panelId(panelId) {}

QCoro::Task<void> RequestPanelAuthUrlController::update(Callback onSuccess, Callback onFailure)
{
    const RequestPanelAuthUrlController self = *this;
    bool accepted = false;
    try {
        const std::optional<QString> token = co_await Relogin(self.context()).freshToken();
        if (!token)
            co_return;
        // The address in the answer is neither shown nor kept.
        accepted = Envelope::fromJson(co_await AdminApi().panelAuthUrl(self.m_panelId, *token)).code == 200;
    } catch (const std::exception &e) {
        // Every operation's console failure line starts "Login Error: ", on purpose.
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
    }
    call(accepted ? onSuccess : onFailure);
}

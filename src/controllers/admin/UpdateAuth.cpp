/*
 * Asks the panel service to update a panel's authorisation with a TokenMaker token and reports
 * only acceptance: onSuccess for code 200, onFailure for any other code or a thrown error, which
 * is logged.
 */
#include "controllers/admin/UpdateAuth.h"

#include <nlohmann/json.hpp>

#include "api/GetPanelHttps.h"
#include "api/SignUpExtractor.h"
#include "common/Console.h"
#include "controllers/session/TokenMaker.h"

UpdateAuth::UpdateAuth(QWidget *context, qint64 panelId) : Controller(context), m_panelId(panelId) {}

QCoro::Task<void> UpdateAuth::update(Callback onSuccess, Callback onFailure)
{
    const UpdateAuth self = *this;
    bool accepted = false;
    try {
        const std::optional<QString> token = co_await TokenMaker(self.context()).freshToken();
        // Without a token the call ends with neither callback.
        if (!token)
            co_return;
        // The address in the answer is neither shown nor kept.
        accepted = SignUpExtractor::fromJson(co_await GetPanelHttps().updatePanel(self.m_panelId, *token)).code == 200;
    } catch (const std::exception &e) {
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
    }
    call(accepted ? onSuccess : onFailure);
}

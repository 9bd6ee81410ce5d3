/*
 * Asks the panel service to update a panel's report with a TokenMaker token. Code 200 calls
 * onSuccess; any other code, or a logged error, calls onFailure. No banner is shown.
 */
#include "controllers/admin/UpdateReport.h"

#include <nlohmann/json.hpp>

#include "api/GetPanelHttps.h"
#include "api/SignUpExtractor.h"
#include "common/Console.h"
#include "controllers/session/TokenMaker.h"

UpdateReport::UpdateReport(QWidget *context, qint64 panelId) : Controller(context), m_panelId(panelId) {}

QCoro::Task<void> UpdateReport::update(Callback onSuccess, Callback onFailure)
{
    const UpdateReport self = *this;
    bool accepted = false;
    try {
        const std::optional<QString> token = co_await TokenMaker(self.context()).freshToken();
        // Without a token neither callback runs.
        if (!token)
            co_return;
        accepted = SignUpExtractor::fromJson(co_await GetPanelHttps().updateReport(self.m_panelId, *token)).code == 200;
    } catch (const std::exception &e) {
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
    }
    call(accepted ? onSuccess : onFailure);
}

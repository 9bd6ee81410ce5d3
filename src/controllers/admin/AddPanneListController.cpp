/*
 * Sends the typed panel name with a fresh token to the panel service. onSuccess runs only on code
 * 200, and onFailure runs on any other code or a thrown error.
 */
#include "controllers/admin/AddPanneListController.h"

#include <nlohmann/json.hpp>

#include "api/GetPanelHttps.h"
#include "api/SignUpExtractor.h"
#include "common/Console.h"
#include "controllers/session/TokenMaker.h"

AddPanneListController::AddPanneListController(QWidget *context, TextField name)
    : Controller(context), m_name(std::move(name))
{
}

QCoro::Task<void> AddPanneListController::addPanel(Callback onSuccess, Callback onFailure)
{
    const AddPanneListController self = *this;
    bool accepted = false;
    try {
        const std::optional<QString> token = co_await TokenMaker(self.context()).freshToken();
        // A missing token returns before the final call, so neither callback runs.
        if (!token)
            co_return;
        accepted = SignUpExtractor::fromJson(co_await GetPanelHttps().addPanel(self.m_name.text(), *token)).code == 200;
    } catch (const std::exception &e) {
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
    }
    call(accepted ? onSuccess : onFailure);
}

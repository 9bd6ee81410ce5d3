#include "controllers/admin/AddPanelController.h"

#include <nlohmann/json.hpp>

#include "api/AdminApi.h"
#include "api/Envelope.h"
#include "common/Console.h"
#include "controllers/session/Relogin.h"

AddPanelController::AddPanelController(QWidget *context, TextField name)
    : Controller(context), m_name(std::move(name))
{
}

QCoro::Task<void> AddPanelController::addPanel(Callback onSuccess, Callback onFailure)
{
    const AddPanelController self = *this;
    bool accepted = false;
    try {
        const std::optional<QString> token = co_await Relogin(self.context()).freshToken();
        if (!token)
            co_return;
        accepted = Envelope::fromJson(co_await AdminApi().addPanel(self.m_name.text(), *token)).code == 200;
    } catch (const std::exception &e) {
        // Every operation's console failure line starts "Login Error: ", on purpose.
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
    }
    call(accepted ? onSuccess : onFailure);
}

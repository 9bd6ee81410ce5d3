#include "controllers/admin/PublishVersionController.h"

#include <nlohmann/json.hpp>

#include "api/AdminApi.h"
#include "common/Console.h"
#include "controllers/session/Relogin.h"

PublishVersionController::PublishVersionController(QWidget *context, QString version) : Controller(context), m_version(std::move(version)) {}

QCoro::Task<void> PublishVersionController::add()
{
    const PublishVersionController self = *this;
    try {
        const std::optional<QString> token = co_await Relogin(self.context()).freshToken();
        if (!token)
            co_return;
        co_await AdminApi().setVersion(*token, self.m_version);
    } catch (const std::exception &e) {
        // Every operation's console failure line starts "Login Error: ", on purpose.
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
    }
}

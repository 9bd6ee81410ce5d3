/*
 * Sends the version with a fresh token to the panel service. The answer is ignored, errors reach
 * only the console, and no banner or callback follows.
 */
#include "controllers/admin/AddAppVersion.h"

#include <nlohmann/json.hpp>

#include "api/GetPanelHttps.h"
#include "common/Console.h"
#include "controllers/session/TokenMaker.h"

AddAppVersion::AddAppVersion(QWidget *context, QString version) : Controller(context), m_version(std::move(version)) {}

QCoro::Task<void> AddAppVersion::add()
{
    const AddAppVersion self = *this;
    try {
        const std::optional<QString> token = co_await TokenMaker(self.context()).freshToken();
        if (!token)
            co_return;
        co_await GetPanelHttps().addVersion(*token, self.m_version);
    } catch (const std::exception &e) {
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
    }
}

#include "controllers/admin/AdminApplicationListController.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "api/GetAdminUserAllAppList.h"
#include "api/SignUpExtractor.h"
#include "common/Console.h"
#include "controllers/session/TokenMaker.h"
#include "shell/NamedColors.h"
#include "store/PersonalInformation.h"

AdminApplicationListController::AdminApplicationListController(QWidget *context)
    : Controller(context, {QStringLiteral("Add App Successful")})
{
}

QCoro::Task<void> AdminApplicationListController::getApplicationList(Callback onCode200, Callback onCodeNot200)
{
    const AdminApplicationListController self = *this;
    try {
        const std::optional<QString> token = co_await TokenMaker(self.context()).freshToken();
        if (!token)
            co_return;
        Json list = Json::array();
        for (qint64 page = 1;; ++page) {
            const SignUpExtractor envelope =
                SignUpExtractor::fromJson(co_await GetAdminUserAllAppList().getList(page, *token));
            if (envelope.code != 200) {
                self.showMessage(QStringLiteral("Failed"), QStringLiteral("Couldn't get the ApplicationList"),
                                 NamedColors::red());
                call(onCodeNot200);
                co_return;
            }
            const Json &msg = envelope.msgMap();
            if (!msg.contains("data") || !msg["data"].is_array())
                throw std::runtime_error("\"data\" is not a list");
            if (!msg.contains("total") || !msg["total"].is_number_integer())
                throw std::runtime_error("\"total\" is not an integer");
            for (const Json &app : msg["data"])
                list.push_back(app);
            // An empty page ends the loop even when "total" promises more.
            if (msg["data"].empty() || qint64(list.size()) >= msg["total"].get<qint64>())
                break;
        }
        PersonalInformation::instance().adminApplicationDate = list;
        Console::line(QStringLiteral("Total Data Fetched: %1").arg(list.size()));
        self.showMessage(QStringLiteral("Add App Successful"), QString(), NamedColors::green());
        call(onCode200);
    } catch (const std::exception &e) {
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
        call(onCodeNot200);
    }
}

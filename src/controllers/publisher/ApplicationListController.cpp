#include "controllers/publisher/ApplicationListController.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "api/GetUserAllAppList.h"
#include "api/SignUpExtractor.h"
#include "common/Console.h"
#include "common/JsonText.h"
#include "controllers/session/TokenMaker.h"
#include "shell/NamedColors.h"
#include "store/PersonalInformation.h"

ApplicationListController::ApplicationListController(QWidget *context)
    : Controller(context, {QStringLiteral("done")})
{
}

QCoro::Task<void> ApplicationListController::getApplicationList(std::function<void(const Json &)> onCode200,
                                                                Callback onCodeNot200)
{
    const ApplicationListController self = *this;
    const QString failedText = QStringLiteral("Couldn't get the ApplicationList");
    try {
        const std::optional<QString> token = co_await TokenMaker(self.context()).freshToken();
        if (!token)
            co_return;
        Json list = Json::array();
        for (qint64 page = 1;; ++page) {
            const Json answer = co_await GetUserAllAppList().getList(page, *token);
            const SignUpExtractor envelope = SignUpExtractor::fromJson(answer);
            if (envelope.code != 200) {
                self.showMessage(QStringLiteral("Failed"), failedText, NamedColors::red());
                call(onCodeNot200);
                co_return;
            }
            const Json &msg = envelope.msgMap();
            if (!msg.contains("data") || !msg["data"].is_array())
                throw std::runtime_error("\"data\" is not a list");
            if (!msg.contains("total") || !msg["total"].is_number_integer())
                throw std::runtime_error("\"total\" is not an integer");
            const Json &data = msg["data"];
            for (const Json &app : data)
                list.push_back(app);
            // An empty page ends the loop even when "total" promises more.
            if (data.empty() || qint64(list.size()) >= msg["total"].get<qint64>())
                break;
        }
        PersonalInformation::instance().applicationDate = list;
        Console::line(QStringLiteral("Total Data Fetched: ") + JsonText::toQString(list.dump()));
        self.showMessage(QStringLiteral("done"), QStringLiteral("Add App Successful"), NamedColors::green());
        if (onCode200)
            onCode200(list);
    } catch (const std::exception &e) {
        self.showMessage(QStringLiteral("Failed"), failedText, NamedColors::red());
        Console::line(QStringLiteral("Error in getApplicationList: ") + QString::fromUtf8(e.what()));
        call(onCodeNot200);
    }
}

void ApplicationListController::refresh(QWidget *context)
{
    ApplicationListController(context).getApplicationList();
}

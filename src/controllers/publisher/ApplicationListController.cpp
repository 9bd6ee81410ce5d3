/*
 * Reads every page of the signed-in publisher's applications with a TokenMaker token, stores the
 * joined list in PersonalInformation, logs it, and reports through banners and the callbacks.
 * refresh runs it with no callbacks.
 */
#include "controllers/publisher/ApplicationListController.h"

#include <nlohmann/json.hpp>

#include "api/GetUserAllAppList.h"
#include "common/Console.h"
#include "common/JsonText.h"
#include "controllers/session/PagedList.h"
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
        // Without a token the load ends with no banner and no callback.
        if (!token)
            co_return;
        const std::optional<Json> list = co_await PagedList::readAll([&](qint64 page) -> QCoro::Task<Json> {
            co_return co_await GetUserAllAppList().getList(page, *token);
        });
        // An empty optional from readAll stores nothing and takes the failure path.
        if (!list) {
            self.showMessage(QStringLiteral("Failed"), failedText, NamedColors::red());
            call(onCodeNot200);
            co_return;
        }
        PersonalInformation::instance().applicationDate = *list;
        Console::line(QStringLiteral("Total Data Fetched: ") + JsonText::toQString(list->dump()));
        self.showMessage(QStringLiteral("done"), QStringLiteral("Add App Successful"), NamedColors::green());
        // onCode200 is optional and gets the stored list. An exception thrown from it is caught
        // below, so the red banner and onCodeNot200 follow the green one.
        if (onCode200)
            onCode200(*list);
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

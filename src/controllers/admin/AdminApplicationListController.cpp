/*
 * Reads every page of the administrator's application list with a fresh token, stores the combined
 * list in the shared personal information, and reports the result with a banner and a callback. A
 * missing token ends the call silently. A failed read shows a red banner and calls onCodeNot200,
 * and thrown errors are logged and also call onCodeNot200.
 */
#include "controllers/admin/AdminApplicationListController.h"

#include <nlohmann/json.hpp>

#include "api/GetAdminUserAllAppList.h"
#include "common/Console.h"
#include "controllers/session/PagedList.h"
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
        // The page lambda captures the token by reference, and the token stays valid while readAll
        // is awaited here.
        const std::optional<Json> list = co_await PagedList::readAll([&](qint64 page) -> QCoro::Task<Json> {
            co_return co_await GetAdminUserAllAppList().getList(page, *token);
        });
        if (!list) {
            self.showMessage(QStringLiteral("Failed"), QStringLiteral("Couldn't get the ApplicationList"),
                             NamedColors::red());
            call(onCodeNot200);
            co_return;
        }
        // The assignment replaces any list stored earlier.
        PersonalInformation::instance().adminApplicationDate = *list;
        Console::line(QStringLiteral("Total Data Fetched: %1").arg(list->size()));
        self.showMessage(QStringLiteral("Add App Successful"), QString(), NamedColors::green());
        call(onCode200);
    } catch (const std::exception &e) {
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
        call(onCodeNot200);
    }
}

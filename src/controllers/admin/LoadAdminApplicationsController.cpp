#include "controllers/admin/LoadAdminApplicationsController.h"

#include <nlohmann/json.hpp>

#include "api/AdminApi.h"
#include "common/Console.h"
#include "controllers/session/PagedList.h"
#include "controllers/session/Relogin.h"
#include "viewkit/Tone.h"
#include "store/SessionStore.h"

LoadAdminApplicationsController::LoadAdminApplicationsController(QWidget *context)
    : Controller(context, {QStringLiteral("Add App Successful")})
{
}

QCoro::Task<void> LoadAdminApplicationsController::getApplicationList(Callback onCode200, Callback onCodeNot200)
{
    const LoadAdminApplicationsController self = *this;
    try {
        const std::optional<QString> token = co_await Relogin(self.context()).freshToken();
        if (!token)
            co_return;
        const std::optional<Json> list = co_await PagedList::readAll([&](qint64 page) -> QCoro::Task<Json> {
            co_return co_await AdminApi().applicationPage(page, *token);
        });
        if (!list) {
            self.showMessage(QStringLiteral("Failed"), QStringLiteral("Couldn't get the ApplicationList"),
                             Tone::Failure);
            call(onCodeNot200);
            co_return;
        }
        SessionStore::instance().adminApplications = *list;
        Console::line(QStringLiteral("Total Data Fetched: %1").arg(list->size()));
        self.showMessage(QStringLiteral("Add App Successful"), QString(), Tone::Success);
        call(onCode200);
    } catch (const std::exception &e) {
        // Every operation's console failure line starts "Login Error: ", on purpose.
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
        call(onCodeNot200);
    }
}

/*
 * Fetches the publisher's applications page by page with PagedList::readAll, stores the combined
 * list in SessionStore::applications, and hands it to onCode200. refresh is the form other
 * controllers call after they change something on the backend; it waits for nothing.
 */
#include "controllers/publisher/LoadApplicationsController.h"

#include <nlohmann/json.hpp>

#include "api/PublisherApi.h"
#include "common/Console.h"
#include "common/JsonText.h"
#include "controllers/session/PagedList.h"
#include "controllers/session/Relogin.h"
#include "viewkit/Tone.h"
#include "store/SessionStore.h"

LoadApplicationsController::LoadApplicationsController(QWidget *context)
    : Controller(context)
{
}

QCoro::Task<void> LoadApplicationsController::getApplicationList(std::function<void(const Json &)> onCode200,
                                                                Callback onCodeNot200)
{
    const LoadApplicationsController self = *this;
    const QString failedText = QStringLiteral("Couldn't get the ApplicationList");
    try {
        const std::optional<QString> token = co_await Relogin(self.context()).freshToken();
        // A missing token ends the load quietly: no banner here and neither callback.
        if (!token)
            co_return;
        // The page lambda captures token by reference; it stays valid because readAll is awaited
        // within this frame.
        const std::optional<Json> list = co_await PagedList::readAll([&](qint64 page) -> QCoro::Task<Json> {
            co_return co_await PublisherApi().applicationPage(page, *token);
        });
        // readAll giving no value is the failure case; the stored list is then left as it was.
        if (!list) {
            self.showMessage(QStringLiteral("Failed"), failedText, Tone::Failure);
            call(onCodeNot200);
            co_return;
        }
        SessionStore::instance().applications = *list;
        // A load changes nothing on the backend: no success banner, only failures are news.
        Console::line(QStringLiteral("Total Data Fetched: ") + JsonText::toQString(list->dump()));
        if (onCode200)
            onCode200(*list);
    } catch (const std::exception &e) {
        self.showMessage(QStringLiteral("Failed"), failedText, Tone::Failure);
        Console::line(QStringLiteral("Error in getApplicationList: ") + QString::fromUtf8(e.what()));
        call(onCodeNot200);
    }
}

void LoadApplicationsController::refresh(QWidget *context)
{
    LoadApplicationsController(context).getApplicationList();
}

#include "controllers/admin/AddPanelController.h"

#include <nlohmann/json.hpp>

#include "api/AdminApi.h"
#include "common/Console.h"
#include "controllers/admin/AdminChecks.h"
#include "controllers/admin/AdminRequest.h"
#include "controllers/admin/LoadPanelsController.h"
#include "viewkit/Tone.h"

AddPanelController::AddPanelController(QWidget *context, TextField name)
    : Controller(context, {QStringLiteral("Panel added")}), m_name(std::move(name))
{
}

QCoro::Task<void> AddPanelController::addPanel(Callback onSuccess, Callback onFailure)
{
    const AddPanelController self = *this;
    const QString name = self.m_name.text();
    if (const AdminChecks::Message wrong = AdminChecks::panelName(name)) {
        call(onFailure);
        self.showMessage(QStringLiteral("Not added"), *wrong, Tone::Failure);
        co_return;
    }
    // Without the OAuth settings the request fails before it is sent, and the banner says so.
    // Captured by reference, as every request lambda here: a by-value capture was released twice
    // when the lambda became the coroutine's by-value argument (GCC 12), freeing the field's text.
    co_await AdminRequest::send(
        self, [&](QString token) -> QCoro::Task<Json> { co_return co_await AdminApi().addPanel(name, token); },
        [&](const QString &text, const Json &) {
            LoadPanelsController(self.context()).getPanel({}, {});
            call(onSuccess);
            self.showMessage(QStringLiteral("Panel added"), text, Tone::Success);
        },
        onFailure, QStringLiteral("Not added"));
}

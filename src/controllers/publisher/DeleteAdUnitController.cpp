/*
 * Deletes one ad unit on the backend and, once the backend answers with success, removes it from
 * the session's stored lists at once before a reload of the applications starts. forgetAdUnit
 * edits copies of the stored JSON and writes each store back only when something in it changed.
 */
#include "controllers/publisher/DeleteAdUnitController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

#include "api/PublisherApi.h"
#include "controllers/publisher/LoadApplicationsController.h"
#include "controllers/session/AuthorisedRequest.h"
#include "store/SessionStore.h"
#include "viewkit/Tone.h"

namespace {

// The unit leaves every list at once, not when the reload comes back: the stored applications
// mark it deleted as the backend does, and its statistics entry (keyed by its token) goes.
void forgetAdUnit(qint64 adUnitId)
{
    auto &session = SessionStore::instance();
    Json applications = session.applications.get();
    std::optional<Json> token;
    bool changed = false;
    // Every application's adunits array is searched, so the same id under several applications is
    // marked in each; entries that are not objects or lack an adunits array are skipped.
    for (Json &application : applications) {
        if (!application.is_object() || !application.contains("adunits") || !application["adunits"].is_array())
            continue;
        for (Json &unit : application["adunits"]) {
            // The id must equal the number as JSON: a unit whose id is the string "5" does not
            // match adUnitId 5.
            if (!unit.is_object() || !unit.contains("id") || unit["id"] != Json(adUnitId))
                continue;
            // When several units match, the token of the last one with a string token is kept.
            if (unit.contains("token") && unit["token"].is_string())
                token = unit["token"];
            unit["is_deleted"] = true;
            changed = true;
        }
    }
    if (changed)
        session.applications = applications;
    if (!token)
        return;
    Json networkUnits = session.networkAdUnits.get();
    if (!networkUnits.is_array())
        return;
    const auto before = networkUnits.size();
    networkUnits.erase(std::remove_if(networkUnits.begin(), networkUnits.end(),
                                      [&](const Json &unit) {
                                          // Statistics entries are matched by adUnitId against the
                                          // token, and all matching entries are removed.
                                          return unit.is_object() && unit.contains("adUnitId")
                                              && unit["adUnitId"] == *token;
                                      }),
                       networkUnits.end());
    if (networkUnits.size() != before)
        session.networkAdUnits = networkUnits;
}

} // namespace

DeleteAdUnitController::DeleteAdUnitController(QWidget *context, qint64 adUnitId)
    : Controller(context, {QStringLiteral("Ad unit deleted")}), m_adUnitId(adUnitId)
{
}

QCoro::Task<void> DeleteAdUnitController::deleteAdUnit(Callback onSuccess, Callback onFailure)
{
    const DeleteAdUnitController self = *this;
    co_await AuthorisedRequest::send(
        self,
        [&](QString token) -> QCoro::Task<Json> {
            co_return co_await PublisherApi(baseUrl()).deleteAdUnit(self.m_adUnitId, token);
        },
        [&](const QString &text) {
            forgetAdUnit(self.m_adUnitId);
            LoadApplicationsController::refresh(self.context());
            call(onSuccess);
            self.showMessage(QStringLiteral("Ad unit deleted"), text, Tone::Success);
        },
        onFailure);
}

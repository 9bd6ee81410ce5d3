/*
 * Serves the administrator requests: paging through all applications, moving an application
 * through its review states, and storing its images, app-ads.txt line and ad-network id. It also
 * handles ad-unit tokens, panels and the version that get_version reads. Each handler checks its
 * members and confirms the target row, either with existingApp or existingPanel or by counting
 * changed rows, before answering with a Reply. Bad input throws EndpointError with its status.
 * addRoutes registers every handler for Access::Admin and Locking::Locked.
 */
#include "AdminEndpoints.h"

#include "DemoBackend.h"
#include "EndpointError.h"
#include "Records.h"
#include "RequestBody.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {
using Access = DemoBackend::Access;
using Locking = DemoBackend::Locking;

// The review states change_app_status accepts; any other status is refused with 400. Only
// "pending_admob_approval" starts the approval timer.
constexpr std::array workflowStates = {"init", "admin_reject_init", "pending_txt", "pending_admin_txt_check",
                                       "admin_reject_txt", "pending_admob_approval"};

// Returns the id unchanged so callers can check and keep it in one expression; a missing row
// throws 404.
std::int64_t existingApp(DemoBackend &backend, std::int64_t appId)
{
    if (!backend.db().prepare("SELECT 1 FROM apps WHERE id = ?").bind(1, appId).step())
        throw EndpointError(404, "application not found");
    return appId;
}

// "ca-app-pub-" + 1 to 16 digits + "/" + 1 to 10 digits: an ad unit's AdMob id, as the client
// checks it before sending.
bool isAdUnitToken(const std::string &token)
{
    const std::string prefix = "ca-app-pub-";
    if (token.compare(0, prefix.size(), prefix) != 0)
        return false;
    // The slash is searched for only after the prefix. "ca-app-pub-123/456" splits into "123" and
    // "456", both non-empty digit runs within their limits.
    const std::size_t slash = token.find('/', prefix.size());
    if (slash == std::string::npos)
        return false;
    const auto digits = [](const std::string &part, std::size_t most) {
        return !part.empty() && part.size() <= most
            && std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    };
    // A second slash ends up in the last part and fails the digit test, as does an empty part such
    // as "ca-app-pub-/4".
    return digits(token.substr(prefix.size(), slash - prefix.size()), 16) && digits(token.substr(slash + 1), 10);
}

std::int64_t existingPanel(DemoBackend &backend, std::int64_t panelId)
{
    if (!backend.db().prepare("SELECT 1 FROM panels WHERE id = ?").bind(1, panelId).step())
        throw EndpointError(404, "panel not found");
    return panelId;
}

Reply getAllApps(DemoBackend &backend, const Caller &, const RequestBody &body)
{
    // count is capped at Records::maxPageCount and page counts from 1: count 20 and page 3 give
    // OFFSET 40, rows 41 to 60. The page cap keeps (page - 1) * count far inside 64 bits.
    const std::int64_t count = std::min<std::int64_t>(body.id("count"), Records::maxPageCount);
    const std::int64_t page = body.id("page");
    if (page > 1'000'000)
        throw EndpointError(400, "\"page\" is too large");
    auto q = backend.db().prepare(std::string("SELECT ") + Records::appColumns + " FROM apps ORDER BY id LIMIT ? OFFSET ?");
    q.bind(1, count).bind(2, (page - 1) * count);
    Json data = Json::array();
    while (q.step())
        data.push_back(Records::app(backend.db(), q, true));
    // total counts every application, not just this page.
    auto total = backend.db().prepare("SELECT COUNT(*) FROM apps");
    total.step();
    return Reply::ok({{"data", std::move(data)}, {"total", total.integer(0)}});
}

Reply changeAppStatus(DemoBackend &backend, const Caller &, const RequestBody &body)
{
    const std::int64_t appId = existingApp(backend, body.id("app_id"));
    const std::string status = body.text("status", 40);
    // An absent rejection_reason is stored as empty text, replacing any earlier reason.
    const std::string reason = body.has("rejection_reason") ? body.text("rejection_reason", 4000, true) : std::string();
    if (std::find(workflowStates.begin(), workflowStates.end(), status) == workflowStates.end())
        throw EndpointError(400, "unknown application status \"" + status + "\"");
    // The status write and the approval change commit together through this transaction.
    Transaction transaction(backend.db());
    backend.db()
        .prepare("UPDATE apps SET status = ?, rejection_reason = ?, last_status_change = ? WHERE id = ?")
        .bind(1, status)
        .bind(2, reason)
        .bind(3, backend.nowSeconds())
        .bind(4, appId)
        .run();
    // Only an application with no ad-network state and no pending deadline gets one, so repeating
    // this status does not push the deadline back. A 60-second delay sets approval_due to nowMs()
    // + 60000.
    if (status == "pending_admob_approval") {
        // The ad network answers after the configured delay.
        backend.db()
            .prepare("UPDATE apps SET approval_due = ? WHERE id = ? AND admob_state IS NULL AND approval_due IS NULL")
            .bind(1, backend.nowMs() + std::int64_t(backend.options().approvalDelaySeconds) * 1000)
            .bind(2, appId)
            .run();
    } else {
        // Leaving the last step withdraws the approval: no ad units for an application under review.
        backend.db()
            .prepare("UPDATE apps SET approval_due = NULL, admob_state = NULL, admob_app_id = NULL, "
                     "admob_platform = NULL WHERE id = ?")
            .bind(1, appId)
            .run();
    }
    transaction.commit();
    return Reply::ok("the application status is now " + status);
}

Reply setThumbnail(DemoBackend &backend, const Caller &, const RequestBody &body)
{
    const std::string thumbnail = body.text("thumbnail", 4000, true);
    const std::int64_t appId = existingApp(backend, body.id("app_id"));
    // The stored value is what backend.imageName makes of the text, not the text itself.
    backend.db()
        .prepare("UPDATE apps SET thumbnail = ? WHERE id = ?")
        .bind(1, backend.imageName(thumbnail))
        .bind(2, appId)
        .run();
    return Reply::ok("the thumbnail has been saved");
}

Reply setScreenshots(DemoBackend &backend, const Caller &, const RequestBody &body)
{
    const Json &list = body.list("screenshots");
    const std::int64_t appId = existingApp(backend, body.id("app_id"));
    // The application is confirmed before the size check, so an unknown application answers 404
    // even with too many screenshots.
    if (list.size() > 30)
        throw EndpointError(400, "at most 30 screenshots");
    Json names = Json::array();
    for (const Json &item : list) {
        if (!item.is_string() || item.get_ref<const std::string &>().size() > 4000)
            throw EndpointError(400, "each screenshot must be a text of at most 4000 bytes");
        names.push_back(backend.imageName(item.get<std::string>()));
    }
    // Stored as one JSON array text that replaces the whole previous list.
    backend.db().prepare("UPDATE apps SET screenshots = ? WHERE id = ?").bind(1, names.dump()).bind(2, appId).run();
    return Reply::ok("the screenshots have been saved");
}

Reply setTxtContent(DemoBackend &backend, const Caller &, const RequestBody &body)
{
    const std::string content = body.text("txt_content", 4000, true);
    const std::int64_t appId = existingApp(backend, body.id("app_id"));
    backend.db().prepare("UPDATE apps SET txt_content = ? WHERE id = ?").bind(1, content).bind(2, appId).run();
    return Reply::ok("the app-ads.txt line has been saved");
}

Reply setAdmobId(DemoBackend &backend, const Caller &, const RequestBody &body)
{
    const std::int64_t appId = existingApp(backend, body.id("app_id"));
    const std::int64_t number = body.id("admob_id");
    // The number after "~" of an AdMob application id has at most 10 digits.
    if (number > 9'999'999'999)
        throw EndpointError(400, "\"admob_id\" is not an AdMob application number");
    // Stored as decimal text.
    backend.db()
        .prepare("UPDATE apps SET admob_id = ? WHERE id = ?")
        .bind(1, std::to_string(number))
        .bind(2, appId)
        .run();
    return Reply::ok("the AdMob id has been saved");
}

Reply setAdUnitToken(DemoBackend &backend, const Caller &, const RequestBody &body)
{
    const std::int64_t unitId = body.id("adunit_id");
    const std::string token = body.text("token", 4000);
    if (!isAdUnitToken(token))
        throw EndpointError(400, "\"token\" is not an ad unit's AdMob id (ca-app-pub-<digits>/<digits>)");
    backend.db().prepare("UPDATE adunits SET token = ? WHERE id = ?").bind(1, token).bind(2, unitId).run();
    // Zero changed rows means no ad unit has that id.
    if (backend.db().changes() == 0)
        return Reply::fail(404, "ad unit not found");
    return Reply::ok("the ad unit token has been saved");
}

Reply hardDeleteAdUnit(DemoBackend &backend, const Caller &, const RequestBody &body)
{
    const std::int64_t unitId = body.id("adunit_id");
    // Removes the row outright; zero changed rows means the id was not there.
    backend.db().prepare("DELETE FROM adunits WHERE id = ?").bind(1, unitId).run();
    if (backend.db().changes() == 0)
        return Reply::fail(404, "ad unit not found");
    return Reply::ok("the ad unit has been removed");
}

Reply getPanels(DemoBackend &backend, const Caller &, const RequestBody &)
{
    // Settings and admob_id are not selected, so this list never carries them.
    auto q = backend.db().prepare("SELECT id, name, authorized, created_at, updated_at FROM panels ORDER BY id");
    Json out = Json::array();
    while (q.step())
        out.push_back(Records::panel(q));
    return Reply::ok(std::move(out));
}

Reply addPanel(DemoBackend &backend, const Caller &, const RequestBody &body)
{
    const std::string name = body.text("name", 400);
    const std::string admobId = body.text("admob_id", 4000);
    Json settings = body.object("secret");
    // The panel list has no pages: its length is what bounds its size.
    auto count = backend.db().prepare("SELECT COUNT(*) FROM panels");
    count.step();
    // A full list is refused with 409 before anything is written.
    if (count.integer(0) >= Records::maxPanels)
        throw EndpointError(409, "the service has at most " + std::to_string(Records::maxPanels) + " panels");
    // The demo never talks to the identity provider, so it keeps no client secret at all.
    settings.erase("client_secret");
    const std::int64_t now = backend.nowSeconds();
    // created_at and updated_at start out equal.
    backend.db()
        .prepare("INSERT INTO panels(name, admob_id, settings, created_at, updated_at) VALUES(?, ?, ?, ?, ?)")
        .bind(1, name)
        .bind(2, admobId)
        .bind(3, settings.dump())
        .bind(4, now)
        .bind(5, now)
        .run();
    return Reply::created("the panel has been added");
}

Reply updateReport(DemoBackend &backend, const Caller &, const RequestBody &body)
{
    const std::int64_t panelId = existingPanel(backend, body.id("panel_id"));
    // Only the panel's updated_at changes here.
    backend.db().prepare("UPDATE panels SET updated_at = ? WHERE id = ?").bind(1, backend.nowSeconds()).bind(2, panelId).run();
    return Reply::ok("the report has been updated");
}

Reply authUrl(DemoBackend &backend, const Caller &, const RequestBody &body)
{
    const std::int64_t panelId = existingPanel(backend, body.id("panel_id"));
    // Each call stores a fresh random state, replacing the previous one, so only the latest URL's
    // state is on record.
    const std::string state = Crypto::randomHex(16);
    backend.db().prepare("UPDATE panels SET auth_state = ? WHERE id = ?").bind(1, state).bind(2, panelId).run();
    return Reply::ok(backend.baseUrl() + "/oauth_callback?panel_id=" + std::to_string(panelId) + "&state=" + state);
}

Reply setVersion(DemoBackend &backend, const Caller &, const RequestBody &body)
{
    const std::string version = body.text("version", 64);
    // The first and last characters must be digits, so a dot can only follow a digit and the loop
    // never reads version[i - 1] at i = 0. "1.2.0" passes; ".1", "1.", "1..2" and "1a" fail.
    bool ok = std::isdigit(static_cast<unsigned char>(version.front())) && std::isdigit(static_cast<unsigned char>(version.back()));
    for (std::size_t i = 0; ok && i < version.size(); ++i)
        ok = std::isdigit(static_cast<unsigned char>(version[i])) || (version[i] == '.' && version[i - 1] != '.');
    if (!ok)
        throw EndpointError(400, "the version must be numbers joined by dots, such as 1.2.0");
    backend.db().prepare("UPDATE meta SET value = ? WHERE key = 'version'").bind(1, version).run();
    return Reply::ok({{"version", version}});
}
} // namespace

void AdminEndpoints::addRoutes(DemoBackend &backend)
{
    backend.route("get_all_apps", Access::Admin, Locking::Locked, getAllApps);
    backend.route("change_app_status", Access::Admin, Locking::Locked, changeAppStatus);
    backend.route("set_app_thumbnail", Access::Admin, Locking::Locked, setThumbnail);
    backend.route("set_app_screenshots", Access::Admin, Locking::Locked, setScreenshots);
    backend.route("set_txt_content", Access::Admin, Locking::Locked, setTxtContent);
    backend.route("set_admob_id", Access::Admin, Locking::Locked, setAdmobId);
    backend.route("set_adunit_token", Access::Admin, Locking::Locked, setAdUnitToken);
    backend.route("hard_delete_adunit", Access::Admin, Locking::Locked, hardDeleteAdUnit);
    backend.route("get_panels", Access::Admin, Locking::Locked, getPanels);
    backend.route("add_panel", Access::Admin, Locking::Locked, addPanel);
    backend.route("update_report", Access::Admin, Locking::Locked, updateReport);
    backend.route("get_admob_auth_url", Access::Admin, Locking::Locked, authUrl);
    backend.route("set_version", Access::Admin, Locking::Locked, setVersion);
}

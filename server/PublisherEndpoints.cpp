/*
 * Serves a publisher's own applications over eight routes, all for logged-in users and all run
 * Locked. Every handler that takes an app_id goes through findApp, which turns both a missing id
 * and another user's id into the same 404; the earning, statistics and ad-unit routes also let an
 * admin through. The status column carries the workflow: add_app writes 'init', edit_app moves
 * 'admin_reject_init' back to 'init', and provide_txt moves 'pending_txt' or 'admin_reject_txt' to
 * 'pending_admin_txt_check'. Ad units belong to an approved application and are only marked
 * deleted, never removed.
 */
#include "PublisherEndpoints.h"

#include "DemoBackend.h"
#include "EndpointError.h"
#include "Records.h"
#include "ReportGenerator.h"
#include "RequestBody.h"

#include <algorithm>
#include <array>

namespace {
using Access = DemoBackend::Access;
using Locking = DemoBackend::Locking;

// The formats create_adunit accepts, compared exactly, so a type must arrive in this lower-case
// spelling; ReportGenerator::networkUnits upper-cases it on the way out.
constexpr std::array adFormats = {"banner", "interstitial", "rewarded_interstitial", "rewarded", "native_advanced", "app_open"};

// Just the columns the handlers check before acting, read by findApp from the apps row.
struct AppRef
{
    std::int64_t id;
    std::int64_t owner;
    std::string status;
    // True only when admob_state is exactly "APPROVED"; a NULL state reads as "" and so as false.
    bool approved;
};

// Another user's application answers as an unknown one, so that ids cannot be probed.
AppRef findApp(DemoBackend &backend, const Caller &caller, std::int64_t appId, bool adminMayUse)
{
    auto q = backend.db().prepare("SELECT id, user_id, status, admob_state FROM apps WHERE id = ?");
    q.bind(1, appId);
    if (!q.step())
        throw EndpointError(404, "application not found");
    AppRef app{q.integer(0), q.integer(1), q.text(2), q.optionalText(3).value_or("") == "APPROVED"};
    // adminMayUse opens other users' applications to admins only; for the owner it changes
    // nothing.
    if (app.owner != caller.id && !(adminMayUse && caller.isAdmin))
        throw EndpointError(404, "application not found");
    return app;
}

std::string webAddress(const RequestBody &body, const char *key)
{
    const std::string url = body.text(key, 4000);
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)
        throw EndpointError(400, std::string("\"") + key + "\" must be an http or https address");
    return url;
}

std::string platform(const RequestBody &body)
{
    std::string value = body.text("platform", 20);
    // Upper-cased before the comparison, so "android" or "Ios" pass and are stored as "ANDROID"
    // and "IOS"; anything else is a 400.
    std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    if (value != "ANDROID" && value != "IOS")
        throw EndpointError(400, "\"platform\" must be ANDROID or IOS");
    return value;
}

Reply getUserApps(DemoBackend &backend, const Caller &caller, const RequestBody &body)
{
    // count is capped at Records::maxPageCount, so asking for 500 returns at most 50 rows; page
    // counts from 1, and page 3 with count 20 skips (3 - 1) * 20 = 40 rows.
    const std::int64_t count = std::min<std::int64_t>(body.id("count"), Records::maxPageCount);
    const std::int64_t page = body.id("page");
    // Bounding page keeps the offset (page - 1) * count at most about 50 million, far inside
    // int64.
    if (page > 1'000'000)
        throw EndpointError(400, "\"page\" is too large");
    auto q = backend.db().prepare(std::string("SELECT ") + Records::appColumns
                                  + " FROM apps WHERE user_id = ? ORDER BY id LIMIT ? OFFSET ?");
    q.bind(1, caller.id).bind(2, count).bind(3, (page - 1) * count);
    Json data = Json::array();
    while (q.step())
        data.push_back(Records::app(backend.db(), q, false));
    // The total counts all of the caller's applications regardless of page and count, so it is the
    // same on every page.
    auto total = backend.db().prepare("SELECT COUNT(*) FROM apps WHERE user_id = ?");
    total.bind(1, caller.id).step();
    return Reply::ok({{"data", std::move(data)}, {"total", total.integer(0)}});
}

Reply addApp(DemoBackend &backend, const Caller &caller, const RequestBody &body)
{
    // Every field is validated before anything is written; the new row starts in 'init' with
    // created_at and last_status_change set to the same second.
    const std::string name = body.text("name", 400);
    const std::string description = body.text("description", 4000, true);
    const std::string url = webAddress(body, "url");
    const std::string os = platform(body);
    const std::int64_t now = backend.nowSeconds();
    backend.db()
        .prepare("INSERT INTO apps(user_id, name, description, url, platform, status, created_at, last_status_change) "
                 "VALUES(?, ?, ?, ?, ?, 'init', ?, ?)")
        .bind(1, caller.id)
        .bind(2, name)
        .bind(3, description)
        .bind(4, url)
        .bind(5, os)
        .bind(6, now)
        .bind(7, now)
        .run();
    // created answers HTTP 201 while the envelope code stays 200.
    return Reply::created("your application has been sent for review");
}

Reply editApp(DemoBackend &backend, const Caller &caller, const RequestBody &body)
{
    // findApp runs before the fields are read, so an unknown or foreign id answers 404 ahead of
    // any 400, and every field is checked before the 409 for a wrong state.
    const AppRef app = findApp(backend, caller, body.id("app_id"), false);
    const std::string name = body.text("name", 400);
    const std::string description = body.text("description", 4000, true);
    const std::string url = webAddress(body, "url");
    const std::string os = platform(body);
    if (app.status != "admin_reject_init")
        throw EndpointError(409, "only an application refused at its first review can be edited");
    // Resubmission clears rejection_reason and store_slug and returns the application to 'init'
    // for another first review.
    backend.db()
        .prepare("UPDATE apps SET name = ?, description = ?, url = ?, platform = ?, status = 'init', "
                 "rejection_reason = NULL, store_slug = NULL, last_status_change = ? WHERE id = ?")
        .bind(1, name)
        .bind(2, description)
        .bind(3, url)
        .bind(4, os)
        .bind(5, backend.nowSeconds())
        .bind(6, app.id)
        .run();
    return Reply::ok("your application has been sent for review again");
}

Reply provideTxt(DemoBackend &backend, const Caller &caller, const RequestBody &body)
{
    // Here the address is checked before the application is looked up, so a bad txt_url answers
    // 400 even for an unknown app_id.
    const std::string txtUrl = webAddress(body, "txt_url");
    const AppRef app = findApp(backend, caller, body.id("app_id"), false);
    // Accepts both the first request and a retry after the admin refused the file.
    if (app.status != "pending_txt" && app.status != "admin_reject_txt")
        throw EndpointError(409, "this application is not waiting for its app-ads.txt address");
    backend.db()
        .prepare("UPDATE apps SET txt_url = ?, status = 'pending_admin_txt_check', rejection_reason = NULL, "
                 "last_status_change = ? WHERE id = ?")
        .bind(1, txtUrl)
        .bind(2, backend.nowSeconds())
        .bind(3, app.id)
        .run();
    return Reply::ok("your app-ads.txt address has been sent for review");
}

Reply totalEarning(DemoBackend &backend, const Caller &caller, const RequestBody &body)
{
    const AppRef app = findApp(backend, caller, body.id("app_id"), true);
    // Sums the synthetic earnings of the application's units over statisticsDays days ending
    // today, in integer micros, and sends the number as a decimal string.
    const auto micros = ReportGenerator::totalMicros(Records::adUnits(backend.db(), app.id), backend.nowMs(),
                                                      backend.statisticsDays());
    return Reply::ok(std::to_string(micros));
}

Reply appStatistics(DemoBackend &backend, const Caller &caller, const RequestBody &body)
{
    const AppRef app = findApp(backend, caller, body.id("app_id"), true);
    const auto units = Records::adUnits(backend.db(), app.id);
    // With no unit holding a non-empty token there is nothing to report, and the answer is an
    // empty string rather than an object.
    if (ReportGenerator::earning(units).empty())
        return Reply::ok("");
    // findApp read only four columns; Records::admobData needs a full row over appColumns, so the
    // application is selected again.
    auto q = backend.db().prepare(std::string("SELECT ") + Records::appColumns + " FROM apps WHERE id = ?");
    q.bind(1, app.id).step();
    Json apps = Json::array();
    // admob_data is listed only when admob_state is set, so "apps" can be empty while "report" has
    // rows.
    if (Json network = Records::admobData(q); !network.empty())
        apps.push_back(std::move(network));
    Json msg = Json::object();
    msg["report"] = ReportGenerator::rows(units, backend.nowMs(), backend.statisticsDays());
    msg["apps"] = std::move(apps);
    msg["adunits"] = ReportGenerator::networkUnits(units);
    return Reply::ok(std::move(msg));
}

std::size_t characters(const std::string &utf8)
{
    // Counts UTF-8 code points by skipping continuation bytes (10xxxxxx): "é" is the two bytes
    // 0xC3 0xA9 and counts as 1.
    return std::size_t(std::count_if(utf8.begin(), utf8.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; }));
}

Reply createAdUnit(DemoBackend &backend, const Caller &caller, const RequestBody &body)
{
    const AppRef app = findApp(backend, caller, body.id("app_id"), true);
    const std::string type = body.text("type", 40);
    // The byte allowance is four times the character cap, the most a name of
    // maxAdUnitNameCharacters code points can take in UTF-8; the exact character count follows.
    const std::string name = body.text("name", 4 * Records::maxAdUnitNameCharacters);
    if (characters(name) > Records::maxAdUnitNameCharacters)
        throw EndpointError(400, "an ad unit name has at most " + std::to_string(Records::maxAdUnitNameCharacters)
                                     + " characters");
    if (std::find(adFormats.begin(), adFormats.end(), type) == adFormats.end())
        throw EndpointError(400, "unknown ad format \"" + type + "\"");
    // Input is checked first; a valid request for an application whose admob_state is not APPROVED
    // then answers 409.
    if (!app.approved)
        throw EndpointError(409, "ad units can be created only for an approved application");
    // Every unit travels inside its application's record in the list pages: their number bounds
    // how large a page can grow.
    auto count = backend.db().prepare("SELECT COUNT(*) FROM adunits WHERE app_id = ?");
    count.bind(1, app.id).step();
    // The count has no is_deleted filter, so deleted units still take places under the cap.
    if (count.integer(0) >= Records::maxAdUnitsPerApp)
        throw EndpointError(409, "an application has at most " + std::to_string(Records::maxAdUnitsPerApp)
                                     + " ad units");
    // The new unit has no token, which Records::adUnit reports as "under review".
    backend.db()
        .prepare("INSERT INTO adunits(app_id, name, type, created_at) VALUES(?, ?, ?, ?)")
        .bind(1, app.id)
        .bind(2, name)
        .bind(3, type)
        .bind(4, backend.nowSeconds())
        .run();
    return Reply::created("your ad unit has been created and is under review");
}

Reply deleteAdUnit(DemoBackend &backend, const Caller &caller, const RequestBody &body)
{
    const std::int64_t unitId = body.id("adunit_id");
    auto q = backend.db().prepare("SELECT app_id FROM adunits WHERE id = ?");
    q.bind(1, unitId);
    if (!q.step())
        throw EndpointError(404, "ad unit not found");
    // The unit's application decides access; whatever findApp refuses is answered as an unknown ad
    // unit, so the reply does not reveal that the unit exists.
    try {
        findApp(backend, caller, q.integer(0), true);
    } catch (const EndpointError &) {
        throw EndpointError(404, "ad unit not found");
    }
    // Only marks the row: it stays in the table, still counts toward the cap, and Records::adUnit
    // reports it as "deleted".
    backend.db().prepare("UPDATE adunits SET is_deleted = 1 WHERE id = ?").bind(1, unitId).run();
    return Reply::ok("your ad unit has been deleted");
}
} // namespace

void PublisherEndpoints::addRoutes(DemoBackend &backend)
{
    // Each name is the action the client sends; every route here requires a logged-in user and
    // runs Locked.
    backend.route("get_user_apps", Access::User, Locking::Locked, getUserApps);
    backend.route("add_app", Access::User, Locking::Locked, addApp);
    backend.route("edit_app", Access::User, Locking::Locked, editApp);
    backend.route("provide_txt", Access::User, Locking::Locked, provideTxt);
    backend.route("get_total_earning", Access::User, Locking::Locked, totalEarning);
    backend.route("get_app_statistics", Access::User, Locking::Locked, appStatistics);
    backend.route("create_adunit", Access::User, Locking::Locked, createAdUnit);
    backend.route("delete_adunit", Access::User, Locking::Locked, deleteAdUnit);
}

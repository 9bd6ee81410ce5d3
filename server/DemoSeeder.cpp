/*
 * Writes the demo publisher's sample data into the database and serves the store pages that data
 * links to. seed() inserts a fixed list of applications and their ad units in one transaction,
 * then asks the backend to apply approvals that are due. seedBig() runs seed() first and then tops
 * the same account up to the big sizes in a second transaction. refreshStoreLinks() rewrites
 * stored addresses to this run's base URL and has the sample images written for every slug in use.
 * storePage() reads one application's name and description under the backend lock and builds the
 * HTML outside it.
 */
#include "DemoSeeder.h"

#include "DemoBackend.h"
#include "Records.h"
#include "SampleImages.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <vector>

namespace {
// One ad unit of a seeded application; withToken decides whether a token column is filled, and
// deleted is stored as 1 or 0.
struct SeedUnit
{
    const char *name;
    const char *type;
    bool withToken;
    bool deleted;
};

struct SeedApp
{
    const char *slug;
    const char *name;
    const char *description;
    const char *platform;
    const char *status;
    const char *reason;      // rejection reason or review note, may be null
    bool txtUrl;             // the publisher has sent the address of its ads text file
    bool images;             // the admin has attached icon and screenshots
    int approval;            // 0 none, 1 approved, 2 approval pending for the configured delay
    std::vector<SeedUnit> units;
};

// The list is built once on first call and shared by seed() and seedBig(), which reuses its slugs
// for store pages and images.
const std::vector<SeedApp> &seedApps()
{
    // The first application is the one a fresh login shows on the dashboard: it is approved and
    // earning, so the demo publisher sees figures at once. The rest follow the workflow's order.
    static const std::vector<SeedApp> apps = {
        {"word-garden", "Word Garden", "Grow a garden by finding words.", "ANDROID", "pending_admob_approval", "accepted", true, true, 1,
         {{"Home banner", "banner", true, false},
          {"Level end", "interstitial", true, false},
          {"Extra seeds", "rewarded", true, false},
          {"Shop native", "native_advanced", false, false},
          {"Old opener", "app_open", true, true}}},
        {"weather-pal", "Weather Pal", "Hourly forecasts and rain alerts.", "ANDROID", "init", nullptr, false, false, 0, {}},
        {"pocket-chef", "Pocket Chef", "Recipes from what is in your fridge.", "ANDROID", "admin_reject_init",
         "The store link does not open this application's page.", false, false, 0, {}},
        {"trail-notes", "Trail Notes", "Offline maps and notes for hikers.", "ANDROID", "pending_txt", "accepted", false, true, 0, {}},
        {"star-sorter", "Star Sorter", "A relaxing puzzle of colours and stars.", "IOS", "pending_admin_txt_check", nullptr, true, true, 0, {}},
        {"block-party", "Block Party", "Build towers with friends.", "ANDROID", "admin_reject_txt",
         "The app-ads.txt line was not found at the address you sent.", true, true, 0, {}},
        {"sky-racer", "Sky Racer", "Arcade racing above the clouds.", "ANDROID", "pending_admob_approval", "accepted", true, true, 2, {}},
        {"pixel-farm", "Pixel Farm", "A tiny farm that grows while you sleep.", "IOS", "pending_admob_approval", "accepted", true, true, 1,
         {{"Bottom banner", "banner", true, false}}},
    };
    return apps;
}

// Replaces the five characters that can end an HTML text or a quoted attribute, so names and
// descriptions read from the database cannot change the page's markup.
std::string escapeHtml(const std::string &text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}
} // namespace

// Every insert sits in one transaction, so a failure part way leaves none of the applications.
void DemoSeeder::seed(DemoBackend &backend, std::int64_t userId)
{
    Database &db = backend.db();
    const std::int64_t now = backend.nowSeconds();
    Transaction transaction(db);
    db.prepare("UPDATE users SET full_name = 'Demo Publisher' WHERE id = ?").bind(1, userId).run();
    // ?1 is bound once and used twice; the address is set only when the user has none and no other
    // user already holds it.
    db.prepare("UPDATE users SET email = ?1 WHERE id = ?2 AND email IS NULL "
               "AND NOT EXISTS (SELECT 1 FROM users WHERE email = ?1)")
        .bind(1, "demo.publisher@gmail.com")
        .bind(2, userId)
        .run();
    // Creation times step back three days per application, oldest first: with eight entries the
    // first is created 24 days ago and the last 3 days ago, since age-- yields 8 before
    // decrementing.
    int age = int(seedApps().size());
    for (const auto &app : seedApps()) {
        const std::int64_t created = now - std::int64_t(age--) * 86400 * 3;
        std::optional<std::string> shots;
        if (app.images) {
            Json list = Json::array();
            for (int n = 1; n <= SampleImages::screenshotCount; ++n)
                list.push_back(SampleImages::screenshotName(app.slug, n));
            shots = list.dump();
        }
        // Only applications past the first review get the text-file content below.
        const bool pastFirstReview = std::string(app.status) != "init" && std::string(app.status) != "admin_reject_init";
        auto insert = db.prepare(
            "INSERT INTO apps(user_id, name, description, url, platform, status, txt_url, txt_content, rejection_reason, "
            "thumbnail, screenshots, admob_id, approval_due, store_slug, created_at, last_status_change) "
            "VALUES(?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        insert.bind(1, userId)
            .bind(2, app.name)
            .bind(3, app.description)
            .bind(4, app.platform)
            .bind(5, app.status);
        // The publisher's "blog" is the store page here: the demo links nothing outside.
        if (app.txtUrl)
            insert.bind(6, std::string("/store/") + app.slug);
        else
            insert.bindNull(6);
        insert.bind(7, pastFirstReview ? std::string("adnetwork.test, pub-") + "1234567890123456, DIRECT" : std::string());
        if (app.reason)
            insert.bind(8, app.reason);
        else
            insert.bindNull(8);
        insert.bind(9, app.images ? SampleImages::iconName(app.slug) : std::string());
        insert.bind(10, shots);
        // Gives a 10-digit value from 1000000000 to 1999999998; for created 1700000000 the
        // remainder is 700000001, giving 1700000001.
        insert.bind(11, std::to_string(1000000000 + created % 999999999));
        // approval_due is in milliseconds, unlike the second-based created times: 2 sets it the
        // configured delay ahead, 1 sets 0 so it is already due, and 0 leaves it null.
        if (app.approval == 2)
            insert.bind(12, backend.nowMs() + std::int64_t(backend.options().approvalDelaySeconds) * 1000);
        else if (app.approval == 1)
            insert.bind(12, 0);
        else
            insert.bindNull(12);
        // The last status change is placed one day after creation.
        insert.bind(13, app.slug).bind(14, created).bind(15, created + 86400).run();
        const std::int64_t appId = db.lastInsertId();
        int unitNumber = 0;
        for (const auto &unit : app.units) {
            ++unitNumber;
            auto u = db.prepare("INSERT INTO adunits(app_id, name, type, token, is_deleted, created_at) VALUES(?, ?, ?, ?, ?, ?)");
            u.bind(1, appId).bind(2, unit.name).bind(3, unit.type);
            // Tokens number units per application, deleted ones included: application 3's second
            // unit gets 1000000302.
            if (unit.withToken)
                u.bind(4, "ca-app-pub-1234567890123456/" + std::to_string(1000000000 + appId * 100 + unitNumber));
            else
                u.bindNull(4);
            u.bind(5, unit.deleted ? 1 : 0).bind(6, created).run();
        }
    }
    transaction.commit();
    // Approvals that are already due are applied now, the rest when their delay has passed.
    backend.applyDueApprovals();
}

namespace {
// Names of the big publisher's further applications: every adjective with every noun.
const char *const bigAdjectives[] = {"Tiny", "Happy", "Swift", "Quiet", "Golden", "Lucky", "Brave", "Cosy",
                                     "Clever", "Sunny", "Wild", "Calm"};
const char *const bigNouns[] = {"Planet", "Garden", "Rocket", "Puzzle", "Notes", "Runner", "Kitchen", "Tiles",
                                "Budget", "Words", "Fishing", "Chess", "Drums", "Atlas", "Bakery", "Castle",
                                "Diary", "Engine", "Forest", "Harbor", "Island", "Jungle", "Lantern", "Meadow",
                                "Orbit"};
const char *const bigStatuses[] = {"init", "admin_reject_init", "pending_txt", "pending_admin_txt_check",
                                   "admin_reject_txt", "pending_admob_approval"};
const char *const bigUnitTypes[] = {"banner", "interstitial", "rewarded", "native_advanced", "app_open",
                                    "rewarded_interstitial"};

std::int64_t insertBigUnit(Database &db, std::int64_t appId, int number, const char *type, std::int64_t created)
{
    db.prepare("INSERT INTO adunits(app_id, name, type, token, is_deleted, created_at) VALUES(?, ?, ?, ?, 0, ?)")
        .bind(1, appId)
        .bind(2, std::string(type) + " " + std::to_string(number))
        .bind(3, type)
        .bind(4, "ca-app-pub-1234567890123456/" + std::to_string(2000000000 + appId * 1000 + number))
        .bind(5, created)
        .run();
    return db.lastInsertId();
}
} // namespace

void DemoSeeder::seedBig(DemoBackend &backend, std::int64_t userId)
{
    // seed() commits its own transaction first, so the base applications stay even if this part
    // fails.
    seed(backend, userId);
    Database &db = backend.db();
    const std::int64_t now = backend.nowSeconds();
    // bigStatisticsDays is 1096, so the extra data starts 1096 days before now, in seconds.
    const std::int64_t threeYearsAgo = now - std::int64_t(bigStatisticsDays) * 86400;
    Transaction transaction(db);
    // Runs a count query whose only parameter is the user's id and returns its first column.
    auto count = [&](const char *sql) {
        auto q = db.prepare(sql);
        q.bind(1, userId).step();
        return q.integer(0);
    };
    // The lowest id belongs to the first seeded application, the one the dashboard opens on.
    auto first = db.prepare("SELECT id FROM apps WHERE user_id = ? ORDER BY id LIMIT 1");
    first.bind(1, userId).step();
    const std::int64_t firstApp = first.integer(0);
    // The application the dashboard opens on carries as many units as an application may have.
    std::int64_t units = count("SELECT COUNT(*) FROM adunits JOIN apps ON apps.id = adunits.app_id WHERE apps.user_id = ?");
    // Numbering continues after the units seed() gave this application; with five already, new
    // units start at 6, and filling stops at the per-application limit or once the account holds
    // bigAdUnits units.
    for (std::int64_t n = count("SELECT COUNT(*) FROM adunits WHERE app_id = (SELECT id FROM apps WHERE user_id = ? "
                                "ORDER BY id LIMIT 1)");
         n < Records::maxAdUnitsPerApp && units < bigAdUnits; ++n, ++units)
        insertBigUnit(db, firstApp, int(n + 1), bigUnitTypes[n % std::size(bigUnitTypes)], threeYearsAgo);
    // More applications, oldest first over three years; the first few are approved and take the
    // remaining units, a quarter of an application's limit each.
    const std::int64_t existing = count("SELECT COUNT(*) FROM apps WHERE user_id = ?");
    // With eight seeded applications this adds 292; if there were already as many or more, the
    // loop does not run.
    const std::int64_t adding = bigApplications - existing;
    const auto &slugs = seedApps();
    for (std::int64_t i = 0; i < adding; ++i) {
        // Twelve adjectives times 25 nouns give 300 distinct names; index 26 gives adjective 1 and
        // noun 1, "Happy Garden".
        const std::size_t nameIndex = std::size_t(i) % (std::size(bigAdjectives) * std::size(bigNouns));
        const std::string name = std::string(bigAdjectives[nameIndex / std::size(bigNouns)]) + " "
            + bigNouns[nameIndex % std::size(bigNouns)];
        // Applications are earning only while units remain, so the earliest ones are approved and
        // the rest cycle through the six workflow statuses by index.
        const bool earning = units < bigAdUnits;
        const std::string status = earning ? "pending_admob_approval" : bigStatuses[i % std::size(bigStatuses)];
        const bool pastFirstReview = status != "init" && status != "admin_reject_init";
        // Store pages and pictures of the seeded applications, shared: the demo serves only those.
        const char *slug = slugs[std::size_t(i) % slugs.size()].slug;
        // Creation times spread evenly from threeYearsAgo towards now; with 292 to add, index 146
        // lands halfway. The max keeps the divisor at least 1.
        const std::int64_t created = threeYearsAgo + (i * (now - threeYearsAgo)) / std::max<std::int64_t>(1, adding);
        Json shots = Json::array();
        for (int n = 1; n <= SampleImages::screenshotCount; ++n)
            shots.push_back(SampleImages::screenshotName(slug, n));
        auto insert = db.prepare(
            "INSERT INTO apps(user_id, name, description, url, platform, status, txt_url, txt_content, "
            "thumbnail, screenshots, admob_id, approval_due, store_slug, created_at, last_status_change) "
            "VALUES(?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // Every third application, starting with the first, is on iOS.
        insert.bind(1, userId)
            .bind(2, name)
            .bind(3, "The " + name + " application, one of many.")
            .bind(4, i % 3 == 0 ? "IOS" : "ANDROID")
            .bind(5, status);
        // An application waiting for its text file has no text-file address yet.
        if (pastFirstReview && status != "pending_txt")
            insert.bind(6, std::string("/store/") + slug);
        else
            insert.bindNull(6);
        insert.bind(7, pastFirstReview ? std::string("adnetwork.test, pub-1234567890123456, DIRECT") : std::string());
        insert.bind(8, pastFirstReview ? SampleImages::iconName(slug) : std::string());
        if (pastFirstReview)
            insert.bind(9, shots.dump());
        else
            insert.bindNull(9);
        insert.bind(10, std::to_string(1000000000 + created % 999999999));
        if (earning)
            insert.bind(11, 0);
        else
            insert.bindNull(11);
        insert.bind(12, slug).bind(13, created).bind(14, created + 86400).run();
        const std::int64_t appId = db.lastInsertId();
        // Each earning application takes up to a quarter of the per-application limit, stopping as
        // soon as the account total reaches bigAdUnits; types start at index 1 of the list, not 0.
        for (int n = 1; earning && n <= Records::maxAdUnitsPerApp / 4 && units < bigAdUnits; ++n, ++units)
            insertBigUnit(db, appId, n, bigUnitTypes[std::size_t(n) % std::size(bigUnitTypes)], created);
    }
    // The day count is kept in the database so that a restart reports the same span.
    db.prepare("INSERT OR REPLACE INTO meta(key, value) VALUES('statistics_days', ?)")
        .bind(1, std::to_string(bigStatisticsDays))
        .run();
    transaction.commit();
    backend.applyDueApprovals();
}

void DemoSeeder::refreshStoreLinks(DemoBackend &backend)
{
    Database &db = backend.db();
    // Addresses are rebuilt from the stored slug on every call, so a new port or bind address
    // replaces the old one.
    db.prepare("UPDATE apps SET url = ? || '/store/' || store_slug WHERE store_slug IS NOT NULL")
        .bind(1, backend.baseUrl())
        .run();
    // The seeded "blog" addresses are store pages too; an address the publisher sent is kept.
    db.prepare("UPDATE apps SET txt_url = ?1 || '/store/' || store_slug WHERE store_slug IS NOT NULL "
               "AND substr(txt_url, -length('/store/' || store_slug)) = '/store/' || store_slug")
        .bind(1, backend.baseUrl())
        .run();
    // Seeded and big applications share slugs, so DISTINCT keeps one entry per image set.
    std::vector<std::string> slugs;
    auto q = db.prepare("SELECT DISTINCT store_slug FROM apps WHERE store_slug IS NOT NULL");
    while (q.step())
        slugs.push_back(q.text(0));
    SampleImages::ensure((std::filesystem::path(backend.options().dataDir) / "images").string(), slugs);
}

std::optional<std::string> DemoSeeder::storePage(DemoBackend &backend, const std::string &slug)
{
    std::string name, description;
    {
        // The lock covers only the query; the page is built after the guard goes out of scope.
        auto guard = backend.lock();
        auto q = backend.db().prepare("SELECT name, description FROM apps WHERE store_slug = ? LIMIT 1");
        q.bind(1, slug);
        // No row for the slug yields no page, which the HTTP layer turns into a 404.
        if (!q.step())
            return std::nullopt;
        name = q.text(0);
        description = q.text(1);
    }
    // The icon uses this absolute base URL, while the promotional images and screenshots below use
    // paths from the server root.
    const std::string images = backend.baseUrl() + "/files/images/";
    std::string html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + escapeHtml(name)
        + " - Demo Store</title></head>\n<body>\n<header><img class=\"T75of cN0oRe fFmL2e\" src=\"" + images
        + SampleImages::iconName(slug) + "\" alt=\"Icon image\" width=\"96\" height=\"96\">\n<h1 itemprop=\"name\">"
        + escapeHtml(name) + "</h1></header>\n<section class=\"promo\">\n";
    // A real store page lists three promotional images before the screenshots.
    for (int n = 1; n <= SampleImages::promoCount; ++n)
        html += "<img itemprop=\"image\" src=\"/files/images/" + SampleImages::promoName(n) + "\" alt=\"\">\n";
    html += "</section>\n<section class=\"screenshots\">\n";
    for (int n = 1; n <= SampleImages::screenshotCount; ++n)
        html += "<img itemprop=\"image\" src=\"/files/images/" + SampleImages::screenshotName(slug, n)
            + "\" alt=\"Screenshot image\">\n";
    html += "</section>\n<div itemprop=\"description\">" + escapeHtml(description) + "</div>\n</body></html>\n";
    return html;
}

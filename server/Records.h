#pragma once
// The JSON records the client reads: users, applications (publisher and admin forms), ad units,
// wallets and panels. No password or hash ever appears in them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Database.h"
#include "common/Json.h"
#include <nlohmann/json.hpp>

class Records
{
public:
    // The columns every application query selects, in the order appFromRow reads them.
    static constexpr const char *appColumns =
        "id, user_id, name, description, url, platform, status, txt_url, txt_content, rejection_reason, "
        "thumbnail, screenshots, admob_app_id, admob_platform, admob_state, created_at, last_status_change";

    // Bounds that keep every list page a size the client can load: a page holds at most
    // maxPageCount applications, each with at most maxAdUnitsPerApp units of names of at most
    // maxAdUnitNameCharacters characters. Even with every text at its longest and escaped six
    // times over, a page stays near 40 MiB, under the 64 MiB the client takes; real ones are KiB.
    static constexpr std::int64_t maxPageCount = 50;
    static constexpr std::int64_t maxAdUnitsPerApp = 100;
    static constexpr std::size_t maxAdUnitNameCharacters = 1000;
    static constexpr std::int64_t maxPanels = 1000;

    struct AdUnit
    {
        std::int64_t id = 0;
        std::string name;
        std::string type;
        std::optional<std::string> token;
        bool deleted = false;
    };

    static Json user(Database &db, std::int64_t userId);
    static Json wallets(Database &db, std::int64_t userId);
    // The application at the current row of a query over appColumns.
    static Json app(Database &db, const Database::Statement &row, bool adminForm);
    // The application's units in id order; at most limit of them.
    static std::vector<AdUnit> adUnits(Database &db, std::int64_t appId, std::int64_t limit = -1);
    static Json adUnit(const AdUnit &unit);
    // The application as the ad network describes it ("admob_data"), or an empty object.
    static Json admobData(const Database::Statement &row);
    static Json panel(const Database::Statement &row);

    static std::string objectId(char kind, std::int64_t id);
};

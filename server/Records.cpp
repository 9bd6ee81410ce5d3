/*
 * Turns database rows into the client's JSON records. An application is read from a statement over
 * Records::appColumns by the positions in AppColumn, and it pulls in its ad units, capped at
 * maxAdUnitsPerApp, and its network data; the admin form also nests the owner's record with
 * wallets. objectId gives every record a 24-hex-digit id whose first part marks the kind of
 * record.
 */
#include "Records.h"

#include <cstdio>

namespace {
// Positions in Records::appColumns counting from 0; the two lists must change together or every
// field reads the wrong column.
enum AppColumn {
    Id, UserId, Name, Description, Url, Platform, Status, TxtUrl, TxtContent, RejectionReason,
    Thumbnail, Screenshots, AdmobAppId, AdmobPlatform, AdmobState, CreatedAt, LastStatusChange
};

// The statuses after the first review was passed; 'init', 'admin_reject_init' and any other status
// give false.
bool isAccepted(const std::string &status)
{
    return status == "pending_txt" || status == "pending_admin_txt_check" || status == "admin_reject_txt"
        || status == "pending_admob_approval";
}

// The owner as nested in the admin form; an unknown id gives an empty object.
Json ownerRecord(Database &db, std::int64_t userId)
{
    auto q = db.prepare("SELECT username, email, phone, full_name, secondary_phone, telegram_id, verified, "
                        "is_admin, created_at FROM users WHERE id = ?");
    q.bind(1, userId);
    Json out = Json::object();
    if (!q.step())
        return out;
    out["_id"] = Records::objectId('u', userId);
    out["username"] = q.text(0);
    if (const auto email = q.optionalText(1))
        out["email"] = *email;
    if (const auto phone = q.optionalText(2))
        out["phone"] = *phone;
    out["full_name"] = q.text(3);
    out["secondary_phone"] = q.text(4);
    out["telegram_id"] = q.text(5);
    out["verified"] = q.integer(6) != 0;
    out["is_admin"] = q.integer(7) != 0;
    // created_at is divided by 1000 here, while Records::user passes the stored value unchanged.
    out["created_at"] = q.integer(8) / 1000;
    out["wallets"] = Records::wallets(db, userId);
    return out;
}
} // namespace

std::string Records::objectId(char kind, std::int64_t id)
{
    char buffer[32];
    // The first eight hex digits carry the kind's character code in their low byte and the last
    // sixteen the id, so the 'c' and 'w' ids of one wallet differ.
    std::snprintf(buffer, sizeof buffer, "%08x%016llx", 0x5e1d0000u | unsigned(kind), static_cast<unsigned long long>(id));
    return buffer;
}

Json Records::user(Database &db, std::int64_t userId)
{
    auto q = db.prepare("SELECT id, username, email, phone, verified, is_admin, full_name, secondary_phone, "
                        "telegram_id, created_at FROM users WHERE id = ?");
    q.bind(1, userId);
    Json out = Json::object();
    if (!q.step())
        return out;
    out["id"] = q.integer(0);
    out["username"] = q.text(1);
    // A NULL email leaves the key out, while a NULL phone below is sent as "".
    if (const auto email = q.optionalText(2))
        out["email"] = *email;
    out["phone"] = q.optionalText(3).value_or("");
    out["verified"] = q.integer(4) != 0;
    out["is_admin"] = q.integer(5) != 0;
    out["full_name"] = q.text(6);
    out["secondary_phone"] = q.text(7);
    out["telegram_id"] = q.text(8);
    out["wallets"] = wallets(db, userId);
    out["createdAt"] = q.integer(9);
    return out;
}

Json Records::wallets(Database &db, std::int64_t userId)
{
    auto q = db.prepare("SELECT id, name, type, card, wallet FROM wallets WHERE user_id = ? ORDER BY id");
    q.bind(1, userId);
    Json out = Json::array();
    bool first = true;
    while (q.step()) {
        const std::int64_t id = q.integer(0);
        Json wallet = Json::object();
        wallet["id"] = id;
        wallet["name"] = q.text(1);
        wallet["type"] = q.text(2);
        // Only the first wallet in id order is flagged as the current payment method.
        wallet["is_current_payment_method"] = first;
        Json properties = Json::array();
        properties.push_back({{"name", "CARD"}, {"value", q.text(3)}, {"type", "STRING"}, {"_id", objectId('c', id)}});
        properties.push_back({{"name", "WALLET"}, {"value", q.text(4)}, {"type", "STRING"}, {"_id", objectId('w', id)}});
        wallet["properties"] = std::move(properties);
        out.push_back(std::move(wallet));
        first = false;
    }
    return out;
}

std::vector<Records::AdUnit> Records::adUnits(Database &db, std::int64_t appId, std::int64_t limit)
{
    // With the default limit of -1, SQLite's LIMIT applies no bound.
    auto q = db.prepare("SELECT id, name, type, token, is_deleted FROM adunits WHERE app_id = ? ORDER BY id LIMIT ?");
    q.bind(1, appId).bind(2, limit);
    std::vector<AdUnit> out;
    while (q.step())
        out.push_back({q.integer(0), q.text(1), q.text(2), q.optionalText(3), q.integer(4) != 0});
    return out;
}

Json Records::adUnit(const AdUnit &unit)
{
    Json out = Json::object();
    out["_id"] = objectId('d', unit.id);
    out["id"] = unit.id;
    out["name"] = unit.name;
    out["type"] = unit.type;
    if (unit.token)
        out["token"] = *unit.token;
    out["is_deleted"] = unit.deleted;
    // Deletion wins over everything; otherwise a token means the unit is active and its absence
    // that it awaits review.
    out["state"] = unit.deleted ? "deleted" : unit.token ? "active" : "under review";
    return out;
}

Json Records::admobData(const Database::Statement &row)
{
    Json out = Json::object();
    // All four fields come only with a non-NULL admob_state; otherwise the object stays empty.
    if (const auto state = row.optionalText(AdmobState)) {
        out["appId"] = row.text(AdmobAppId);
        out["platform"] = row.text(AdmobPlatform);
        out["appApprovalState"] = *state;
        out["manualAppInfo"] = {{"displayName", row.text(Name)}};
    }
    return out;
}

Json Records::app(Database &db, const Database::Statement &row, bool adminForm)
{
    const std::int64_t id = row.integer(Id);
    const std::string status = row.text(Status);
    Json out = Json::object();
    if (adminForm)
        out["_id"] = objectId('a', id);
    out["id"] = id;
    // The admin form adds an objectId and replaces the numeric owner id with the owner's full
    // record.
    out["user_id"] = adminForm ? ownerRecord(db, row.integer(UserId)) : Json(row.integer(UserId));
    out["name"] = row.text(Name);
    out["description"] = row.text(Description);
    out["url"] = row.text(Url);
    out["platform"] = row.text(Platform);
    out["status"] = status;
    if (const auto txtUrl = row.optionalText(TxtUrl))
        out["txt_url"] = *txtUrl;
    out["txt_content"] = row.text(TxtContent);
    out["is_accepted"] = isAccepted(status);
    if (const auto reason = row.optionalText(RejectionReason))
        out["rejection_reason"] = *reason;
    out["created_at"] = row.integer(CreatedAt);
    out["last_status_change"] = row.integer(LastStatusChange);
    Json units = Json::array();
    // Also for units made before there was a cap: the record stays within its bound.
    for (const auto &unit : adUnits(db, id, maxAdUnitsPerApp))
        units.push_back(adUnit(unit));
    out["adunits"] = std::move(units);
    out["admob_data"] = admobData(row);
    if (const auto shots = row.optionalText(Screenshots)) {
        // Parsed without exceptions: malformed or non-array stored text becomes an empty array,
        // while a NULL column leaves the key out.
        Json parsed = Json::parse(*shots, nullptr, false);
        out["screenshots"] = parsed.is_array() ? parsed : Json::array();
    }
    out["thumbnail"] = row.text(Thumbnail);
    return out;
}

Json Records::panel(const Database::Statement &row)
{
    // id, name, authorized, created_at, updated_at
    Json out = Json::object();
    // Columns are read by position in the order listed above; the placeholder expiry_date is
    // updated_at plus 3600, times 1000, so updated_at 1000 gives 4,600,000.
    const std::int64_t id = row.integer(0);
    out["_id"] = objectId('p', id);
    out["id"] = id;
    out["name"] = row.text(1);
    // Placeholders only: received client secrets and real tokens never leave the server.
    out["tokens"] = {{"access_token", "demo-access-token"},
                     {"refresh_token", "demo-refresh-token"},
                     {"scope", "admob.readonly"},
                     {"token_type", "Bearer"},
                     {"expiry_date", (row.integer(4) + 3600) * 1000}};
    out["authorized"] = row.integer(2) != 0;
    out["created_at"] = row.integer(3);
    out["updated_at"] = row.integer(4);
    return out;
}

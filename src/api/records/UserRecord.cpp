/*
 * Reads the user's record leniently: most fields fall back to defaults, email stays optional, and
 * id, password and createdAt are read but not kept. Wallets stay raw JSON.
 */
#include "api/records/UserRecord.h"

#include "api/RecordReader.h"

UserRecord UserRecord::fromJson(const Json &map)
{
    const RecordReader r(map, "UserInformation");
    UserRecord u;
    r.intOr("id", 0);
    u.username = r.textOr("username");
    u.email = r.optionalText("email");
    u.phone = r.textOr("phone");
    r.textOr("password");
    u.verified = r.boolOr("verified", false);
    u.is_admin = r.boolOr("is_admin", false);
    u.full_name = r.textOr("full_name");
    u.secondary_phone = r.textOr("secondary_phone");
    u.telegram_id = r.textOr("telegram_id");
    u.wallets = SharedJson(r.objectListOr("wallets"));
    r.optionalInt("createdAt");
    return u;
}

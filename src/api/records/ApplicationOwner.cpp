/*
 * Checks an owner record field by field and returns an empty ApplicationOwner. wallets may be
 * absent or null; any other non-list value is reported through r.fail.
 */
#include "api/records/ApplicationOwner.h"

#include "api/RecordReader.h"

ApplicationOwner ApplicationOwner::fromJson(const Json &map)
{
    const RecordReader r(map, "AdminUserId");
    for (const char *key : {"full_name", "secondary_phone", "telegram_id", "username", "email", "phone"})
        r.optionalText(key);
    r.requiredText("_id");
    r.boolOr("verified", false);
    r.boolOr("is_admin", false);
    r.requiredInt("created_at");
    const auto wallets = map.find("wallets");
    if (wallets != map.end() && !wallets->is_null() && !wallets->is_array())
        r.fail("wallets", QStringLiteral("must be a list"));
    return ApplicationOwner();
}

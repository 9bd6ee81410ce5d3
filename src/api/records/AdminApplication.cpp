/*
 * Reads one application as the administrator sees it. Kept fields are copied out, and the rest
 * (_id, is_accepted, rejection_reason, the timestamps) are read only to check them. Ad units stay
 * raw JSON in a SharedJson. An owner object, when sent, is checked through ApplicationOwner and
 * then dropped.
 */
#include "api/records/AdminApplication.h"

#include "api/records/ApplicationOwner.h"
#include "api/RecordReader.h"

namespace {
constexpr const char *adminApplicationRecord = "AdminApplicationData";
} // namespace

AdminApplication AdminApplication::fromJson(const Json &map)
{
    const RecordReader r(map, adminApplicationRecord);
    AdminApplication a;
    a.txt_url = r.optionalText("txt_url");
    a.status = r.requiredText("status");
    // Read as a check only; the value is not stored on this record.
    r.requiredText("_id");
    a.id = r.requiredInt("id");
    a.name = r.requiredText("name");
    a.description = r.requiredText("description");
    a.url = r.requiredText("url");
    // These two may be absent; they are read here but have no field on this record.
    r.optionalBool("is_accepted");
    r.optionalText("rejection_reason");
    r.requiredInt("created_at");
    r.requiredInt("last_status_change");
    a.adunits = SharedJson(r.objectListOr("adunits"));
    // The owner is checked only when the backend sent it as an object.
    const auto owner = map.find("user_id");
    if (owner != map.end() && owner->is_object())
        ApplicationOwner::fromJson(*owner);
    a.txt_content = r.textOr("txt_content");
    a.platform = r.requiredText("platform");
    return a;
}

QList<AdminApplication> AdminApplication::listFrom(const Json &list)
{
    return readList(list, adminApplicationRecord, &AdminApplication::fromJson);
}

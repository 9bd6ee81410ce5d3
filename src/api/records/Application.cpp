/*
 * Reads one of the publisher's applications. Required fields are copied, optional ones become
 * std::optional, and user_id, is_accepted and both timestamps are read only as checks. Ad units
 * and admob_data stay raw JSON in SharedJson, for their own types to read later.
 */
#include "api/records/Application.h"

#include "api/RecordReader.h"

namespace {
constexpr const char *applicationRecord = "ApplicationData";
} // namespace

Application Application::fromJson(const Json &map)
{
    const RecordReader r(map, applicationRecord);
    Application a;
    a.platform = r.requiredText("platform");
    a.txt_url = r.optionalText("txt_url");
    a.status = r.requiredText("status");
    a.id = r.requiredInt("id");
    r.requiredInt("user_id");
    a.name = r.requiredText("name");
    a.description = r.requiredText("description");
    a.url = r.requiredText("url");
    r.optionalBool("is_accepted");
    a.rejection_reason = r.optionalText("rejection_reason");
    r.requiredInt("created_at");
    r.requiredInt("last_status_change");
    a.adunits = SharedJson(r.objectListOr("adunits"));
    a.txt_content = r.textOr("txt_content");
    const Json *admob = r.optionalObject("admob_data");
    // A missing admob_data is stored as an empty object, so later readers get {} rather than null.
    a.admob_data = SharedJson(admob ? *admob : Json::object());
    a.screenshots = r.optionalTextList("screenshots");
    a.thumbnail = r.textOr("thumbnail");
    return a;
}

QList<Application> Application::listFrom(const Json &list)
{
    return readList(list, applicationRecord, &Application::fromJson);
}

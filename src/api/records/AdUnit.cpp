/*
 * Reads one ad unit, where only _id is required and every other field stays a std::optional;
 * listFrom runs fromJson over a list through readList.
 */
#include "api/records/AdUnit.h"

#include "api/RecordReader.h"

namespace {
// One record name shared by fromJson and listFrom, so both report under it.
constexpr const char *adUnitRecord = "AdUnitExtractor";
} // namespace

AdUnit AdUnit::fromJson(const Json &map)
{
    const RecordReader r(map, adUnitRecord);
    AdUnit u;
    u.is_deleted = r.optionalBool("is_deleted");
    u.token = r.optionalText("token");
    u.id = r.optionalInt("id");
    u.type = r.optionalText("type");
    u.name = r.optionalText("name");
    u._id = r.requiredText("_id");
    return u;
}

QList<AdUnit> AdUnit::listFrom(const Json &list)
{
    return readList(list, adUnitRecord, &AdUnit::fromJson);
}

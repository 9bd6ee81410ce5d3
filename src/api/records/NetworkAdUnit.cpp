/*
 * Reads an ad unit as AdMob reports it. All three fields are optional, so an object with none of
 * them still yields a record; listFrom maps fromJson over a list through readList.
 */
#include "api/records/NetworkAdUnit.h"

#include "api/RecordReader.h"

namespace {
constexpr const char *networkAdUnitRecord = "AdUnitMainExtractor";
} // namespace

NetworkAdUnit NetworkAdUnit::fromJson(const Json &map)
{
    const RecordReader r(map, networkAdUnitRecord);
    NetworkAdUnit u;
    u.adUnitId = r.optionalText("adUnitId");
    u.displayName = r.optionalText("displayName");
    u.adFormat = r.optionalText("adFormat");
    return u;
}

QList<NetworkAdUnit> NetworkAdUnit::listFrom(const Json &list)
{
    return readList(list, networkAdUnitRecord, &NetworkAdUnit::fromJson);
}

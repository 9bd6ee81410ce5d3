#include "api/records/NetworkAdUnit.h"

#include "api/RecordReader.h"

namespace {
constexpr const char *record = "AdUnitMainExtractor";
} // namespace

NetworkAdUnit NetworkAdUnit::fromJson(const Json &map)
{
    const RecordReader r(map, record);
    NetworkAdUnit u;
    u.adUnitId = r.optionalText("adUnitId");
    u.displayName = r.optionalText("displayName");
    u.adFormat = r.optionalText("adFormat");
    return u;
}

QList<NetworkAdUnit> NetworkAdUnit::listFrom(const Json &list)
{
    return readList(list, record, &NetworkAdUnit::fromJson);
}

/*
 * Reads the three ad unit members as optional texts under the record name "AdUnitMainExtractor".
 */
#include "api/NetworkAdUnit.h"

#include "api/RecordReader.h"

NetworkAdUnit NetworkAdUnit::fromJson(const Json &map)
{
    const RecordReader r(map, "AdUnitMainExtractor");
    NetworkAdUnit u;
    u.adUnitId = r.optionalText("adUnitId");
    u.displayName = r.optionalText("displayName");
    u.adFormat = r.optionalText("adFormat");
    return u;
}

/*
 * Reads an ad unit's id, display name and format from a JSON record, each as optional text, under
 * the label "AdUnitMainExtractor".
 */
#include "api/AdUnitMainExtractor.h"

#include "api/RecordReader.h"

AdUnitMainExtractor AdUnitMainExtractor::fromJson(const Json &map)
{
    const RecordReader r(map, "AdUnitMainExtractor");
    AdUnitMainExtractor u;
    u.adUnitId = r.optionalText("adUnitId");
    u.displayName = r.optionalText("displayName");
    u.adFormat = r.optionalText("adFormat");
    return u;
}

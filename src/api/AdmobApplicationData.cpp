/*
 * Builds one record from a JSON object. Three optional text fields are kept, and manualAppInfo is
 * only read through optionalObject, its result discarded.
 */
#include "api/AdmobApplicationData.h"

#include "api/RecordReader.h"

AdmobApplicationData AdmobApplicationData::fromJson(const Json &map)
{
    const RecordReader r(map, "AdmobApplicationData");
    AdmobApplicationData a;
    a.appId = r.optionalText("appId");
    a.platform = r.optionalText("platform");
    a.appApprovalState = r.optionalText("appApprovalState");
    r.optionalObject("manualAppInfo");
    return a;
}

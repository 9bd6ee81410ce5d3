/*
 * Reads AdMob's view of an application, keeping three optional texts; manualAppInfo goes through
 * optionalObject as a check and is not kept.
 */
#include "api/records/NetworkApplication.h"

#include "api/RecordReader.h"

NetworkApplication NetworkApplication::fromJson(const Json &map)
{
    const RecordReader r(map, "AdmobApplicationData");
    NetworkApplication a;
    a.appId = r.optionalText("appId");
    a.platform = r.optionalText("platform");
    a.appApprovalState = r.optionalText("appApprovalState");
    r.optionalObject("manualAppInfo");
    return a;
}

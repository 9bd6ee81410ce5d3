/*
 * Only a fully checked tokens object yields present = true; a Panel sent without a tokens object
 * keeps the default false.
 */
#include "api/records/PanelTokens.h"

#include "api/RecordReader.h"

PanelTokens PanelTokens::fromJson(const Json &map)
{
    const RecordReader r(map, "Tokens");
    r.requiredText("access_token");
    r.optionalText("refresh_token");
    r.requiredText("scope");
    r.requiredText("token_type");
    r.requiredInt("expiry_date");
    PanelTokens t;
    t.present = true;
    return t;
}

/*
 * Reads one wallet property, keeping name and value; type and _id are read only as checks and then
 * dropped.
 */
#include "api/WalletProperty.h"

#include "api/RecordReader.h"

WalletProperty WalletProperty::fromJson(const Json &map)
{
    const RecordReader r(map, "Property");
    WalletProperty p;
    p.name = r.requiredText("name");
    p.value = r.requiredText("value");
    r.requiredText("type");
    r.requiredText("_id");
    return p;
}

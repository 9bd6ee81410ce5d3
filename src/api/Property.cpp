/*
 * Keeps name and value; type and _id are required as text but discarded.
 */
#include "api/Property.h"

#include "api/RecordReader.h"

Property Property::fromJson(const Json &map)
{
    const RecordReader r(map, "Property");
    Property p;
    p.name = r.requiredText("name");
    p.value = r.requiredText("value");
    r.requiredText("type");
    r.requiredText("_id");
    return p;
}

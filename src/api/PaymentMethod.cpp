/*
 * Parses a wallet: id, name, type and is_current_payment_method go through the required readers
 * but are not kept; only the properties are stored.
 */
#include "api/PaymentMethod.h"

#include "api/RecordReader.h"

PaymentMethod PaymentMethod::fromJson(const Json &map)
{
    const RecordReader r(map, "PaymentMethod");
    r.requiredInt("id");
    r.requiredText("name");
    r.requiredText("type");
    r.requiredBool("is_current_payment_method");
    PaymentMethod method;
    // Properties keep the order of the JSON list.
    for (const Json &property : *r.requiredObjectList("properties"))
        method.properties.append(Property::fromJson(property));
    return method;
}

std::optional<Property> PaymentMethod::getPropertyByName(const QString &name) const
{
    for (const Property &property : properties) {
        if (property.name == name)
            return property;
    }
    return std::nullopt;
}

#pragma once
// One wallet of the user (an element of the user record's "wallets").
#include <QList>
#include <QString>
#include <optional>

#include "api/Property.h"
#include "common/Json.h"

class PaymentMethod
{
public:
    QList<Property> properties;

    static PaymentMethod fromJson(const Json &map);
    // The first property named exactly `name`.
    std::optional<Property> getPropertyByName(const QString &name) const;
};

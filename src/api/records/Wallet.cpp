/*
 * Reads a wallet, checking its id, name, type and current-method flag but keeping only its
 * properties, each read by WalletProperty::fromJson in list order.
 */
#include "api/records/Wallet.h"

#include "api/RecordReader.h"

namespace {
constexpr const char *walletRecord = "PaymentMethod";
} // namespace

Wallet Wallet::fromJson(const Json &map)
{
    const RecordReader r(map, walletRecord);
    r.requiredInt("id");
    r.requiredText("name");
    r.requiredText("type");
    r.requiredBool("is_current_payment_method");
    Wallet method;
    for (const Json &property : *r.requiredObjectList("properties"))
        method.properties.append(WalletProperty::fromJson(property));
    return method;
}

std::optional<WalletProperty> Wallet::getPropertyByName(const QString &name) const
{
    // A linear scan; an empty list or no match gives std::nullopt.
    for (const WalletProperty &property : properties) {
        if (property.name == name)
            return property;
    }
    return std::nullopt;
}

QList<Wallet> Wallet::listFrom(const Json &list)
{
    return readList(list, walletRecord, &Wallet::fromJson);
}

#pragma once
// One wallet of the user (an element of the user record's "wallets").
#include <QList>
#include <QString>
#include <optional>

#include "api/records/WalletProperty.h"
#include "common/Json.h"

class Wallet
{
public:
    QList<WalletProperty> properties;

    static Wallet fromJson(const Json &map);
    // Every element of a stored list (null reads as empty); one that does not read fails all.
    static QList<Wallet> listFrom(const Json &list);
    // The first property named exactly `name`.
    std::optional<WalletProperty> getPropertyByName(const QString &name) const;
};

#pragma once
// The first wallet of the stored user record, the only one shown or edited. A record that does
// not read as expected counts as having no wallet rather than failing the screen.
#include <QString>
#include <optional>

#include "common/Json.h"

class FirstWallet
{
public:
    // The wallets of the current user record (an empty list when there are none or none read).
    static Json wallets();

    // Of a wallet list: the first wallet's "id", "name" and a named property.
    static std::optional<qint64> id(const Json &wallets);
    static std::optional<QString> name(const Json &wallets);
    static std::optional<QString> property(const Json &wallets, const QString &name);
};

#pragma once
// One named value of a wallet ("card", "wallet").
#include <QString>

#include "common/Json.h"

class WalletProperty
{
public:
    QString name;
    QString value;

    static WalletProperty fromJson(const Json &map);
};

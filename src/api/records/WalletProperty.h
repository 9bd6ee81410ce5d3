#pragma once
// One named value of a wallet ("card", "wallet").
#include <QList>
#include <QString>

#include "common/Json.h"

class WalletProperty
{
public:
    QString name;
    QString value;

    static WalletProperty fromJson(const Json &map);
    // Every element of a stored list (null reads as empty); one that does not read fails all.
    static QList<WalletProperty> listFrom(const Json &list);
};

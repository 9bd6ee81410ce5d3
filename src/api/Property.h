#pragma once
// One named value of a wallet ("card", "wallet").
#include <QString>

#include "common/Json.h"

class Property
{
public:
    QString name;
    QString value;

    static Property fromJson(const Json &map);
};

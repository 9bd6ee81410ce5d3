#pragma once
// One ad unit as the AdMob network reports it (the statistics' "adunits").
#include <QString>
#include <optional>

#include "common/Json.h"

class NetworkAdUnit
{
public:
    std::optional<QString> adUnitId;
    std::optional<QString> displayName;
    std::optional<QString> adFormat;

    static NetworkAdUnit fromJson(const Json &map);
};

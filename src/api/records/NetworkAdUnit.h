#pragma once
// One ad unit as the AdMob network reports it (the statistics' "adunits").
#include <QList>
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
    // Every element of a stored list (null reads as empty); one that does not read fails all.
    static QList<NetworkAdUnit> listFrom(const Json &list);
};

#pragma once
// One ad unit of an application (an element of the application's "adunits").
#include <QString>
#include <optional>

#include "common/Json.h"

class AdUnit
{
public:
    std::optional<bool> is_deleted;
    std::optional<QString> token; // the AdMob ad unit id set by an administrator
    std::optional<qint64> id;
    std::optional<QString> type;
    std::optional<QString> name;
    QString _id;

    static AdUnit fromJson(const Json &map);
};

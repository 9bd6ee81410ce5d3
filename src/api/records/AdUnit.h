#pragma once
// One ad unit of an application (an element of the application's "adunits").
#include <QList>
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
    // Every element of a stored list (null reads as empty); one that does not read fails all.
    static QList<AdUnit> listFrom(const Json &list);
};

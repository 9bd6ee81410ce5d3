#pragma once
// One application as the administrator sees it (an element of "adminApplicationDate").
#include <QList>
#include <QString>
#include <optional>

#include "api/SharedJson.h"

class AdminApplication
{
public:
    std::optional<QString> txt_url;
    QString status;
    qint64 id = 0;
    QString name;
    QString description;
    QString url;
    SharedJson adunits; // a list of ad unit objects, read with AdUnit::listFrom where used
    QString txt_content;
    QString platform;

    static AdminApplication fromJson(const Json &map);
    // Every element of a stored list (null reads as empty); one that does not read fails all.
    static QList<AdminApplication> listFrom(const Json &list);
};

#pragma once
// One application as the administrator sees it (an element of "adminApplicationDate").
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
    SharedJson adunits; // list of ad unit objects (AdUnit)
    QString txt_content;
    QString platform;

    static AdminApplication fromJson(const Json &map);
};

#pragma once
// One of the publisher's applications (an element of the session's "applicationDate").
#include <QString>
#include <QStringList>
#include <optional>

#include "api/SharedJson.h"

class Application
{
public:
    QString platform;
    std::optional<QString> txt_url;
    QString status;
    qint64 id = 0;
    QString name;
    QString description;
    QString url;
    std::optional<QString> rejection_reason;
    SharedJson adunits; // list of ad unit objects (AdUnit)
    QString txt_content;
    SharedJson admob_data; // object (NetworkApplication)
    std::optional<QStringList> screenshots; // image file names
    QString thumbnail; // image file name

    static Application fromJson(const Json &map);
};

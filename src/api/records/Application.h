#pragma once
// One of the publisher's applications (an element of the session's "applicationDate").
#include <QList>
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
    SharedJson adunits; // a list of ad unit objects, read with AdUnit::listFrom where used
    QString txt_content;
    SharedJson admob_data; // an object, read with NetworkApplication::fromJson where used
    std::optional<QStringList> screenshots; // image file names
    QString thumbnail; // image file name

    static Application fromJson(const Json &map);
    // Every element of a stored list (null reads as empty); one that does not read fails all.
    static QList<Application> listFrom(const Json &list);
};

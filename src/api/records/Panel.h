#pragma once
// One AdMob account ("panel") of the service (an element of the get_panels message).
#include <QDateTime>
#include <QList>
#include <QString>

#include "api/records/PanelTokens.h"
#include "common/Json.h"

class Panel
{
public:
    qint64 id = 0;
    QString name;
    PanelTokens tokens;
    bool authorized = false;
    QDateTime updated_at; // local date-time of the "updated_at" seconds: the account's time

    static Panel fromJson(const Json &map);
    // Every element of a stored list (null reads as empty); one that does not read fails all.
    static QList<Panel> listFrom(const Json &list);
};

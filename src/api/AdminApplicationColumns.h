#pragma once
// Projections of the administrator's application list. The two text-file getters drop the
// applications that lack the value, so their positions do not match the other getters'.
#include <QList>
#include <QStringList>

#include "api/SharedJson.h"

class AdminApplicationColumns
{
public:
    explicit AdminApplicationColumns(const Json &applications);

    QStringList getApplicationNames() const;
    QStringList getApplicationDescriptions() const;
    QStringList getApplicationUrls() const;
    QStringList getApplicationStatuses() const;
    QStringList getApplicationPlatform() const;
    QList<qint64> getApplicationUserIds() const; // the application's own "id"
    Json getApplicationAdUnits() const;          // a list of "adunits" lists
    QStringList getApplicationTxtContent() const;
    QStringList getApplicationTxtUrls() const;

private:
    SharedJson m_list;
};

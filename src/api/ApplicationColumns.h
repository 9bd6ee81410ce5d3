#pragma once
// Projections of the stored application list: one entry per application, in stored order.
// Every getter reads every element again, so a bad element fails the whole getter.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "api/SharedJson.h"

class ApplicationColumns
{
public:
    explicit ApplicationColumns(const Json &applications);

    QStringList getApplicationStatus() const;
    QStringList getApplicationNames() const;
    QList<qint64> getApplicationAppId() const;
    QStringList getApplicationPlatform() const;
    QStringList getApplicationUrl() const;
    QStringList getApplicationDescription() const;
    QStringList getApplicationTxtUrl() const; // "" when absent
    QStringList getApplicationTxtContent() const;
    QList<std::optional<QString>> getApplicationRejectedReason() const;
    Json getApplicationAdUnit() const;    // a list of "adunits" lists
    Json getApplicationAdmobData() const; // a list of "admob_data" objects
    QStringList getApplicationThumbNail() const;
    QList<std::optional<QStringList>> getApplicationScreenShots() const;

private:
    SharedJson m_list;
};

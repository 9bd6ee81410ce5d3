/*
 * Declares column views over one application's "adunits" list, one getter per AdUnit field, each
 * giving one entry per list element in list order.
 */
#pragma once
// Projections of one application's "adunits" list.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "api/SharedJson.h"

class AdUnitColumns
{
public:
    explicit AdUnitColumns(const Json &adUnits);

    // Missing fields come back as empty optionals, so each column keeps one entry per unit, in
    // list order.
    QList<std::optional<qint64>> getAppAdUnitId() const;
    QList<std::optional<QString>> getAppAdUnitName() const;
    QList<std::optional<QString>> getAppAdUnitType() const;
    QList<std::optional<QString>> getAppAdUnitToken() const;
    QList<std::optional<bool>> getAppAdUnitIsDeleted() const;
    QStringList getAppAdUnitDate() const; // the unit's "_id"

private:
    SharedJson m_list;
};

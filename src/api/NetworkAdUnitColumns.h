#pragma once
// Projections of the AdMob ad units of the last statistics ("admobAdUnitData").
#include <QList>
#include <QString>
#include <optional>

#include "api/SharedJson.h"

class NetworkAdUnitColumns
{
public:
    explicit NetworkAdUnitColumns(const Json &adUnits);

    QList<std::optional<QString>> getAppAdUnitDisplayId() const;
    QList<std::optional<QString>> getAppAdUnitDisplayName() const;
    QList<std::optional<QString>> getAppAdUnitFormat() const;

private:
    SharedJson m_list;
};

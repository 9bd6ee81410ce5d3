#pragma once
// The earnings of each AdMob ad unit over the chosen period, coloured by the direction of change.
#include <QColor>
#include <QList>
#include <QString>

#include "api/records/NetworkAdUnit.h"
#include "metrics/PeriodChanges.h"

class QWidget;

class AdUnitEarningsRows
{
public:
    static const QString yesterday;
    static const QString last7Days;
    static const QString last28Days;

    // One row per unit; adUnitMetrics runs in step with units.
    static QList<QWidget *> build(const QList<NetworkAdUnit> &units, const QList<PeriodChanges> &adUnitMetrics,
                                  QWidget *context, const QString &selectedPeriod);

    // The earnings pair of unit k for the period (empty for an unknown period or unit).
    static Change earningsPair(const QList<PeriodChanges> &adUnitMetrics, qsizetype k,
                                   const QString &period);
};

// Green for a change of 0 or more, orange below 0, grey when there is no such text.
QColor _getMetricColor(const QList<PeriodChanges> &adUnitMetrics, qsizetype k, const QString &period,
                       qsizetype position);

#pragma once
// The earnings of each AdMob ad unit of the selected application over a chosen period. The
// comparisons are computed when the screen is created and when the stored units change (a unit
// deleted leaves at once); the period only picks among them.
#include <QList>

#include "api/records/NetworkAdUnit.h"
#include "metrics/PeriodChanges.h"
#include "viewkit/KitView.h"

class ChipStrip;
class QVBoxLayout;

class AdUnitEarningsScreen : public KitView
{
    Q_OBJECT
public:
    explicit AdUnitEarningsScreen(QWidget *parent = nullptr);
    ~AdUnitEarningsScreen() override;

    QString selectedPeriod() const { return m_selectedPeriod; }
    const QList<PeriodChanges> &adUnitMetrics() const { return m_adUnitMetrics; }
    ChipStrip *periodSelector() const { return m_selector; }
    QList<QWidget *> rows() const { return m_rows; }

private:
    QList<NetworkAdUnit> m_units;
    QList<PeriodChanges> m_adUnitMetrics; // in step with m_units
    QString m_selectedPeriod;
    ChipStrip *m_selector;
    QVBoxLayout *m_rowsLayout;
    QList<QWidget *> m_rows;
    void loadUnits();
    void rebuildRows();
};

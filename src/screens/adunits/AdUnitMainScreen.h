#pragma once
// The earnings of each AdMob ad unit of the selected application over a chosen period. The
// comparisons are computed once, when the screen is created; the period only picks among them.
#include <QList>
#include <memory>

#include "common/Json.h"
#include "metrics/MainChartDataAdMetrics.h"
#include "viewkit/KitView.h"

class AdUnitMainProcessor;
class SelectableHorizontalListView;
class QVBoxLayout;

class AdUnitMainScreen : public KitView
{
    Q_OBJECT
public:
    explicit AdUnitMainScreen(QWidget *parent = nullptr);
    ~AdUnitMainScreen() override;

    QString selectedPeriod() const { return m_selectedPeriod; }
    const QList<MainChartDataAdMetrics> &adUnitMetrics() const { return m_adUnitMetrics; }
    SelectableHorizontalListView *periodSelector() const { return m_selector; }
    QList<QWidget *> rows() const { return m_rows; }

private:
    std::unique_ptr<AdUnitMainProcessor> processor;
    QList<MainChartDataAdMetrics> m_adUnitMetrics;
    QList<std::optional<QString>> m_formats;
    QList<std::optional<QString>> m_names;
    QString m_selectedPeriod;
    SelectableHorizontalListView *m_selector;
    QVBoxLayout *m_rowsLayout;
    QList<QWidget *> m_rows;
    void rebuildRows();
};

#pragma once
// The charts tab: three panels, each a metric and a period chosen with two selectors and the
// figure they name. The selectors start from the session's chartDatas, which a choice changes in
// memory only.
#include <QList>
#include <QString>
#include <array>

#include "metrics/AdmobInfoModel.h"
#include "screens/dashboard/DashboardResults.h"
#include "viewkit/KitView.h"

class LineChartCard;
class QScrollArea;
class QVBoxLayout;
class SelectableHorizontalListView;

class Chart_Screen : public KitView
{
    Q_OBJECT
public:
    static constexpr int panelCount = 3;

    explicit Chart_Screen(QWidget *parent = nullptr);

    static QStringList metricNames();
    static QStringList periodNames();
    // The first figure of a metric in a period, or the placeholder.
    static AdmobInfoModel lookUp(const QList<AdmobInfoModel> &figures, const QString &metric, const QString &period);

    const DashboardResults &results() const { return m_results; }
    const QList<AdmobInfoModel> &admobInfo() const { return m_admobInfo; }
    QString metricOf(int panel) const { return m_panels[panel].metric; }
    QString periodOf(int panel) const { return m_panels[panel].period; }
    const AdmobInfoModel &modelOf(int panel) const { return m_panels[panel].model; }
    LineChartCard *card(int panel) const { return m_panels[panel].card; }
    // Selector k: panel k / 2, its metric (even k) or its period (odd k).
    SelectableHorizontalListView *selector(int k) const { return m_selectors[k]; }

protected:
    void restyle() override;

private:
    struct Panel
    {
        QString metric;
        QString period;
        AdmobInfoModel model = AdmobInfoModel::placeholder();
        LineChartCard *card = nullptr;
    };
    DashboardResults m_results;
    QList<AdmobInfoModel> m_admobInfo;
    std::array<Panel, panelCount> m_panels;
    std::array<SelectableHorizontalListView *, 2 * panelCount> m_selectors{};
    QList<QWidget *> m_gaps;
    QScrollArea *m_scroll;
    void choose(int selector, const QString &text, int index);
    void lookUpPanel(int panel);
};

#pragma once
// The charts tab: three panels, each a metric and a period chosen with two selectors and the
// figure they name. The selectors start from the session's chartDatas, which a choice changes in
// memory only.
#include <QList>
#include <QString>
#include <array>

#include "metrics/Figure.h"
#include "screens/dashboard/DashboardResults.h"
#include "viewkit/KitView.h"

class LineChartCard;
class QScrollArea;
class QVBoxLayout;
class ChipStrip;

class ChartsScreen : public KitView
{
    Q_OBJECT
public:
    static constexpr int slotCount = 3;

    explicit ChartsScreen(QWidget *parent = nullptr);

    static QStringList metricNames();
    static QStringList periodNames();
    // The first figure of a metric in a period, or the placeholder.
    static Figure lookUp(const QList<Figure> &figures, const QString &metric, const QString &period);

    const DashboardResults &results() const { return m_results; }
    const QList<Figure> &admobInfo() const { return m_figures; }
    QString metricOf(int slot) const { return m_slots[slot].metric; }
    QString periodOf(int slot) const { return m_slots[slot].period; }
    const Figure &modelOf(int slot) const { return m_slots[slot].model; }
    LineChartCard *card(int slot) const { return m_slots[slot].card; }
    // Selector k: panel k / 2, its metric (even k) or its period (odd k).
    ChipStrip *selector(int k) const { return m_selectors[k]; }

protected:
    void restyle() override;

private:
    struct ChartSlot
    {
        QString metric;
        QString period;
        Figure model = Figure::placeholder();
        LineChartCard *card = nullptr;
    };
    DashboardResults m_results;
    QList<Figure> m_figures;
    QList<Figure> m_derived; // eCPM, CTR and earnings per click of each period
    std::array<ChartSlot, slotCount> m_slots;
    std::array<ChipStrip *, 2 * slotCount> m_selectors{};
    QList<QWidget *> m_gaps;
    QScrollArea *m_scroll;
    void choose(int selector, const QString &text, int index);
    void lookUpSlot(int slot);
};

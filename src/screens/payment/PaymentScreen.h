#pragma once
// The payment tab: income against the minimum payout, days to the pay date and the wallet that
// payments go to. The ring keeps the sections of the moment the screen was created; the lines
// follow the income and the user record.
#include <QList>

#include "viewkit/RingChartData.h"
#include "viewkit/KitView.h"

class PageFrame;
class RingChart;
class QVBoxLayout;

class PaymentScreen : public KitView
{
    Q_OBJECT
public:
    explicit PaymentScreen(QWidget *parent = nullptr);

    int touchedIndex() const { return m_touchedIndex; }
    const QList<RingChartData> &pieData() const { return m_pieData; }
    RingChart *pie() const { return m_pie; }
    PageFrame *frame() const { return m_frame; }

    // Rebuilds the lines from the stored income, clock and user record.
    void rebuild();
    // How often the tab looks at the clock for a new day.
    static constexpr int clockCheckMs = 60'000;

protected:
    void restyle() override;

private:
    int m_touchedIndex = -1;
    QList<RingChartData> m_pieData;
    PageFrame *m_frame;
    RingChart *m_pie = nullptr;
    QWidget *m_body = nullptr;
    void touch(int index);
    void updateCentre();
    void scheduleRebuild();
    bool m_rebuildPending = false;
    int m_shownDaysLeft = 0;
};

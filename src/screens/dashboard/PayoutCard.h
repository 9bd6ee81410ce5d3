#pragma once
// The payment card beside the home tab: the ring of income and pay-date progress, the income
// and days-left lines and a way to the payment tab. It reads the income and the clock anew at
// every build.
#include <QList>

#include "viewkit/RingChartData.h"
#include "viewkit/KitView.h"

class RingChart;
class QScrollArea;
class QVBoxLayout;

class PayoutCard : public KitView
{
    Q_OBJECT
public:
    explicit PayoutCard(QWidget *parent = nullptr);

    int touchedIndex() const { return m_touchedIndex; }
    RingChart *pie() const { return m_pie; }
    QScrollArea *scrollArea() const { return m_scroll; }
    // The days-left text of the pay-date line.
    static QString payDateText(int daysLeft);
    // How often the card looks at the clock for a new day.
    static constexpr int clockCheckMs = 60'000;

    void rebuild();

protected:
    void restyle() override;

private:
    int m_touchedIndex = -1;
    QScrollArea *m_scroll;
    RingChart *m_pie = nullptr;
    QWidget *m_lines = nullptr;
    QVBoxLayout *m_linesLayout;
    void touch(int index);
};

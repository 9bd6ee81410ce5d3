#pragma once
// One chart panel's figure: its value and change line, then the current series as a line chart
// (rising segments blue accent, falling or flat ones orange) and as a bar chart.
#include "metrics/Figure.h"
#include "viewkit/WidthClass.h"
#include "viewkit/KitView.h"

class AspectGrid;
class ChangeLine;
class MarkupLabel;
class QCategoryAxis;
class QBarSeries;
class QChart;
class QChartView;
class QValueAxis;

class LineChartCard : public KitView
{
    Q_OBJECT
public:
    static constexpr int animationMs = 150;
    static constexpr qreal barWidth = 10;

    explicit LineChartCard(Figure model, QWidget *parent = nullptr);

    void setModel(Figure model);
    const Figure &model() const { return m_model; }

    // One label under the line chart every this much of x.
    static qreal labelInterval(const QString &period, WidthClass widthClass);

    QChartView *lineChart() const { return m_lineView; }
    QChartView *barChart() const { return m_barView; }
    QValueAxis *lineAxisX() const { return m_lineX; }
    QCategoryAxis *barAxisX() const { return m_barX; }
    // Label every this many bars so that count labels of labelWidth fit in plotWidth.
    static int barLabelStep(int count, qreal plotWidth, qreal labelWidth);
    MarkupLabel *valueLabel() const { return m_value; }
    ChangeLine *changeLine() const { return m_change; }

protected:
    void restyle() override;

private:
    Figure m_model;
    MarkupLabel *m_value;
    ChangeLine *m_change;
    QChartView *m_lineView;
    QChart *m_line;
    QValueAxis *m_lineX;
    QValueAxis *m_lineY;
    QChartView *m_barView;
    QChart *m_bar;
    QBarSeries *m_barSeries = nullptr;
    QCategoryAxis *m_barX;
    int m_barStep = 0;
    bool m_labelling = false;
    QValueAxis *m_barY;
    QList<AspectGrid *> m_chartBoxes;
    void fillCharts();
    void fitBarWidth();
    void labelBars();
    void styleCharts();
};

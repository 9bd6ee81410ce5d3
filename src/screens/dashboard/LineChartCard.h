#pragma once
// One chart panel's figure: its value and change line, then the current series as a line chart
// (rising segments blue accent, falling or flat ones orange) and as a bar chart.
#include <QDate>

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
class PointedChartView;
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

    PointedChartView *lineChart() const { return m_lineView; }
    PointedChartView *barChart() const { return m_barView; }
    // The day the day series end on (today's date unless set).
    void setReferenceDay(QDate day);
    // "Fri 11 Sep 2026: 1.250$": the date and the exact value of point index.
    static QString pointText(const Figure &model, int index, QDate referenceDay);
    // The picture's file name: the metric, the period and the day.
    QString pictureName() const;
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
    PointedChartView *m_lineView;
    QChart *m_line;
    QValueAxis *m_lineX;
    QValueAxis *m_lineY;
    PointedChartView *m_barView;
    QChart *m_bar;
    QBarSeries *m_barSeries = nullptr;
    QCategoryAxis *m_barX;
    int m_barStep = 0;
    bool m_labelling = false;
    QValueAxis *m_barY;
    QList<AspectGrid *> m_chartBoxes;
    QDate m_referenceDay;
    void nameCharts();
    void saveChart(PointedChartView *view);
    void fillCharts();
    void fitBarWidth();
    void labelBars();
    void styleCharts();
};

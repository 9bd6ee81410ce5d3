#pragma once
// One home tile: the metric's name, its change line, its value and the two sparklines (the
// compared series faint behind the current one).
#include "metrics/AdmobInfoModel.h"
#include "viewkit/KitView.h"

class ChangeLine;
class LineChartWidget;
class MarkupLabel;

class MiniInformationWidget : public KitView
{
    Q_OBJECT
public:
    static constexpr qreal previousOpacity = 0.2;

    explicit MiniInformationWidget(AdmobInfoModel model, QWidget *parent = nullptr);

    const AdmobInfoModel &model() const { return m_model; }
    // The shortest text of the value in the metric's format.
    static QString valueText(const AdmobInfoModel &model);

    ChangeLine *changeLine() const { return m_change; }
    MarkupLabel *valueLabel() const { return m_value; }
    LineChartWidget *currentChart() const { return m_current; }
    LineChartWidget *previousChart() const { return m_previous; }

protected:
    void restyle() override;

private:
    AdmobInfoModel m_model;
    ChangeLine *m_change;
    MarkupLabel *m_value;
    QWidget *m_sparkArea;
    LineChartWidget *m_current;
    LineChartWidget *m_previous;
};

#pragma once
// One home tile: the metric's name, its change line, its value and the two sparklines (the
// compared series faint behind the current one).
#include "metrics/Figure.h"
#include "viewkit/KitView.h"

class ChangeLine;
class Sparkline;
class MarkupLabel;

class FigureTile : public KitView
{
    Q_OBJECT
public:
    static constexpr qreal previousOpacity = 0.2;

    explicit FigureTile(Figure model, QWidget *parent = nullptr);

    const Figure &model() const { return m_model; }
    // The shortest text of the value in the metric's format.
    static QString valueText(const Figure &model);
    // What a screen reader says of the tile: "Earnings, 45.670 dollars, up 12.00 %".
    static QString spokenText(const Figure &model);

    // The name's type: as large as fits one line of width, down to the smallest, then two lines.
    static constexpr int nameLargestSize = 19;
    static constexpr int nameSmallestSize = 12;
    static int nameSizeFor(const QString &name, qreal width, int *lines);

    MarkupLabel *nameLabel() const { return m_name; }
    ChangeLine *changeLine() const { return m_change; }
    MarkupLabel *valueLabel() const { return m_value; }
    Sparkline *currentChart() const { return m_current; }
    Sparkline *previousChart() const { return m_previous; }

protected:
    void restyle() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Figure m_model;
    MarkupLabel *m_name;
    ChangeLine *m_change;
    MarkupLabel *m_value;
    QWidget *m_sparkArea;
    Sparkline *m_current;
    Sparkline *m_previous;
    void fitName();
};

#pragma once
// The home tab's four figures of one period (earnings, impressions, matched requests, show
// rate): two columns on a mobile window, four otherwise.
#include <QList>

#include "metrics/Figure.h"
#include "metrics/PeriodFigures.h"
#include "viewkit/KitView.h"

class FigureGrid;
class QVBoxLayout;

class PeriodFiguresCard : public KitView
{
    Q_OBJECT
public:
    explicit PeriodFiguresCard(const PeriodFigures &data, QWidget *parent = nullptr);

    // The four figures, with no period.
    static QList<Figure> figuresOf(const PeriodFigures &data);
    const QList<Figure> &figures() const { return m_figures; }
    FigureGrid *card() const { return m_card; }

protected:
    void restyle() override;

private:
    QList<Figure> m_figures;
    QVBoxLayout *m_layout;
    FigureGrid *m_card = nullptr;
    bool m_builtMobile = false;
};

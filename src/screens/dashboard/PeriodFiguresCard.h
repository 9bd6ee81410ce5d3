#pragma once
// The home tab's four figures of one period (earnings, impressions, matched requests, show
// rate): two columns on a mobile window, four otherwise; then, in a grid of their own with the
// same columns, the derived ones (eCPM, CTR, earnings per click) when given.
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
    explicit PeriodFiguresCard(const PeriodFigures &data, QList<Figure> derived = {}, QWidget *parent = nullptr);

    // The four figures, with no period.
    static QList<Figure> figuresOf(const PeriodFigures &data);
    const QList<Figure> &figures() const { return m_figures; }
    FigureGrid *card() const { return m_card; }
    const QList<Figure> &derivedFigures() const { return m_derived; }
    FigureGrid *derivedCard() const { return m_derivedCard; }

protected:
    void restyle() override;

private:
    QList<Figure> m_figures;
    QVBoxLayout *m_layout;
    FigureGrid *m_card = nullptr;
    QList<Figure> m_derived;
    FigureGrid *m_derivedCard = nullptr;
    bool m_builtMobile = false;
};

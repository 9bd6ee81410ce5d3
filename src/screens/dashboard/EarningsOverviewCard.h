/*
 * Declares the widget that holds the formatted entries and the grid built from them, with the
 * tiles resized through restyle.
 */
#pragma once
// The earnings overview: today, yesterday, this month and last month, in micros.
#include <QList>

#include "screens/dashboard/EarningsOverviewEntry.h"
#include "viewkit/KitView.h"

class AspectGrid;

class EarningsOverviewCard : public KitView
{
    Q_OBJECT
public:
    EarningsOverviewCard(double todayEarnings, double yesterdayEarnings, double thisMonthEarnings,
                        double lastMonthEarnings, QWidget *parent = nullptr);

    // Static, so the entries can be built without a widget. It returns them in tile order.
    static QList<EarningsOverviewEntry> tilesFor(double today, double yesterday, double thisMonth,
                                                      double lastMonth);
    const QList<EarningsOverviewEntry> &tiles() const { return m_values; }
    AspectGrid *grid() const { return m_grid; }

protected:
    void restyle() override;

private:
    QList<EarningsOverviewEntry> m_values;
    AspectGrid *m_grid;
};

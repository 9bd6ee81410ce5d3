/*
 * Declares the earnings card. tilesFor is a static that builds tile values from the four amounts.
 * tiles() returns the list kept in m_values, and grid() returns the AspectGrid pointer the card
 * holds. restyle overrides KitView's hook.
 */
#pragma once
// The earnings overview: today, yesterday, this month and last month, in micros.
#include <QList>

#include "screens/dashboard/ActivityDetailsCardValues.h"
#include "viewkit/KitView.h"

class AspectGrid;

class ActivityDetailsCard : public KitView
{
    Q_OBJECT
public:
    ActivityDetailsCard(double todayEarnings, double yesterdayEarnings, double thisMonthEarnings,
                        double lastMonthEarnings, QWidget *parent = nullptr);

    static QList<ActivityDetailsCardValues> tilesFor(double today, double yesterday, double thisMonth,
                                                      double lastMonth);
    const QList<ActivityDetailsCardValues> &tiles() const { return m_values; }
    AspectGrid *grid() const { return m_grid; }

protected:
    void restyle() override;

private:
    QList<ActivityDetailsCardValues> m_values;
    AspectGrid *m_grid;
};

#pragma once
// One pie section: a percentage of the circle and its colour, and the sections of the payment
// views: income towards the minimum payout, and how far the month has run to the pay date.
#include <QColor>
#include <QList>
#include <QString>

struct RingChartData
{
    double value = 0;
    QColor color;

    // Income progress i (percent of the minimum payout) and elapsed share s (percent).
    static double incomePercent(qint64 incomeMicros);
    static double elapsedPercent(double percentLeft);

    // i, 100 - i, s, 100 - s; each halved for the payment tab, so the four add up to 100.
    static QList<RingChartData> sections(qint64 incomeMicros, double percentLeft, bool halved = false);
    // The text in the middle: the mean of i and s with " %" when no section is touched, else the
    // touched section's value with "%".
    static QString centreText(const QList<RingChartData> &sections, int touchedIndex, qint64 incomeMicros,
                              double percentLeft);
    // What the chart draws for a value: a negative section (income above the minimum payout)
    // is drawn empty.
    static double drawnValue(double value) { return value > 0 ? value : 0; }
};

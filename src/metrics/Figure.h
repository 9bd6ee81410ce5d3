#pragma once
// One dashboard figure: a metric in a period, its value (in its column's unit: earnings in
// micros, show rate as a fraction), how it changed and two point series for a small chart.
#include <QList>
#include <QPointF>
#include <QString>
#include <optional>

#include "metrics/Change.h"

struct Figure
{
    QString metric;
    std::optional<QString> period; // absent in the home tiles
    double value = 0;
    Change change;
    QList<QPointF> currentSpots;
    QList<QPointF> previousSpots;

    // Shown until the real figures exist.
    static Figure placeholder()
    {
        return {QStringLiteral("unknown"), QStringLiteral("unknown"), 0, Change{QString(), QString()}, {}, {}};
    }
};

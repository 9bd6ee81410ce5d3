#pragma once
// eCPM, CTR and earnings per click as figures for the tiles and the charts, made from a period's
// earnings, impressions and clicks figures: the value from theirs, a point per day (or row) from
// theirs, the change of the period's sums against the compared series. A value without a
// denominator is NaN inside a figure and shows as "—"; the tiles' points draw it as 0.
#include <QList>
#include <QString>

#include "metrics/Figure.h"

namespace DerivedFigures {

inline const QString ecpm = QStringLiteral("eCPM");
inline const QString ctr = QStringLiteral("CTR");
inline const QString earningsPerClick = QStringLiteral("EARNINGS PER CLICK");

QStringList metricNames();
bool isDerived(const QString &metric);
// The value of a derived metric as shown: "1.235$", "2.500%", or "—" for NaN.
QString valueText(const QString &metric, double value);
// What a reader calls the metric: "eCPM", "CTR", "Earnings per click".
QString spokenName(const QString &metric);

// The three figures of period from the engine's figures (empty when its base figures are
// missing). For the tiles, period is left out of the figures and NaN points draw as 0.
QList<Figure> forPeriod(const QList<Figure> &figures, const QString &period, bool forTiles = false);
// The three of every period that has base figures.
QList<Figure> all(const QList<Figure> &figures);

} // namespace DerivedFigures

#pragma once
// Everything the dashboard and the ad unit list compute from one row list, as one JSON document:
// the five results, the 20 figures and the comparison of every ad unit. Once by the engine,
// once by the reference; both must agree to the last bit.
#include <QString>
#include <QStringList>

#include "common/Json.h"

namespace MetricsRuns {

Json runEngine(const Json &rows, const QString &referenceDate, const QStringList &adUnits);
Json runReference(const Json &rows, const QString &referenceDate, const QStringList &adUnits);

// Report rows of `days` days ending at `lastDay` ("yyyyMMdd"), one row per day and ad unit,
// oldest day first, with the value forms a real report mixes (numbers, texts, the odd
// unreadable value and date). Deterministic for a seed.
Json generateRows(const QString &lastDay, int days, int adUnitCount, quint64 seed);
QStringList adUnitIds(int adUnitCount);

} // namespace MetricsRuns

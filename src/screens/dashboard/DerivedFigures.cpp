/*
 * Turns a period's earnings, impressions and clicks figures into the three derived figures. Each
 * value, point and sum goes through derivedOf, which picks the DerivedMetrics formula by metric
 * name. forPeriod looks up the three base figures, builds the points per index and the change from
 * the series' sums. all repeats forPeriod for the four periods. A missing value is NaN in a
 * figure, or 0 in tile points.
 */
#include "screens/dashboard/DerivedFigures.h"

#include <cmath>
#include <limits>
#include <optional>

#include "metrics/DerivedMetrics.h"
#include "metrics/MetricNames.h"
#include "metrics/PeriodChangesAggregator.h"

namespace DerivedFigures {

namespace {

// Returns the first figure whose metric and period both match. Figures with no period never match.
const Figure *findFigure(const QList<Figure> &figures, QLatin1String metric, const QString &period)
{
    for (const Figure &figure : figures) {
        if (figure.metric == metric && figure.period && *figure.period == period)
            return &figure;
    }
    return nullptr;
}

double orNaN(std::optional<double> value)
{
    return value ? *value : std::numeric_limits<double>::quiet_NaN();
}

// Any metric other than eCPM or CTR is computed as earnings per click.
std::optional<double> derivedOf(const QString &metric, double earnings, double impressions, double clicks)
{
    if (metric == ecpm)
        return DerivedMetrics::ecpm(earnings, impressions);
    if (metric == ctr)
        return DerivedMetrics::ctr(clicks, impressions);
    return DerivedMetrics::earningsPerClick(earnings, clicks);
}

// Adds up only the y values, the daily amounts; x is ignored.
double sumOf(const QList<QPointF> &points)
{
    double sum = 0;
    for (const QPointF &p : points)
        sum += p.y();
    return sum;
}

QList<QPointF> pointsOf(const QString &metric, const Figure &earnings, const Figure &impressions,
                        const Figure &clicks, bool previous, bool forTiles)
{
    // previous picks the compared series of all three figures, otherwise the current one.
    const QList<QPointF> &e = previous ? earnings.previousSpots : earnings.currentSpots;
    const QList<QPointF> &i = previous ? impressions.previousSpots : impressions.currentSpots;
    const QList<QPointF> &c = previous ? clicks.previousSpots : clicks.currentSpots;
    QList<QPointF> points;
    // Points pair up by index and stop at the shortest series. With 7 earnings, 7 impressions and
    // 6 clicks points, 6 derived points result, each taking its x from earnings.
    const qsizetype count = std::min({e.size(), i.size(), c.size()});
    for (qsizetype k = 0; k < count; ++k) {
        const std::optional<double> value = derivedOf(metric, e[k].y(), i[k].y(), c[k].y());
        // A point with no derived value is NaN for charts, so the line breaks there, and 0 for
        // tiles.
        points.append({e[k].x(), value ? *value : forTiles ? 0.0 : std::numeric_limits<double>::quiet_NaN()});
    }
    return points;
}

} // namespace

QStringList metricNames()
{
    return {ecpm, ctr, earningsPerClick};
}

bool isDerived(const QString &metric)
{
    return metric == ecpm || metric == ctr || metric == earningsPerClick;
}

QString valueText(const QString &metric, double value)
{
    const std::optional<double> known = std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
    if (metric == ctr)
        return DerivedMetrics::ctrText(known);
    if (metric == ecpm)
        return DerivedMetrics::ecpmText(known);
    return DerivedMetrics::earningsPerClickText(known);
}

QString spokenName(const QString &metric)
{
    return metric == earningsPerClick ? QStringLiteral("Earnings per click") : metric;
}

QList<Figure> forPeriod(const QList<Figure> &figures, const QString &period, bool forTiles)
{
    const Figure *earnings = findFigure(figures, MetricNames::earnings, period);
    const Figure *impressions = findFigure(figures, MetricNames::impressions, period);
    const Figure *clicks = findFigure(figures, MetricNames::clicks, period);
    // All three base figures are needed. If any one is absent, the period yields no derived
    // figures at all.
    if (!earnings || !impressions || !clicks)
        return {};
    QList<Figure> derived;
    for (const QString &metric : metricNames()) {
        Figure figure;
        figure.metric = metric;
        // Tile figures have no period, so findFigure cannot pick them up again by period.
        if (!forTiles)
            figure.period = period;
        figure.value = orNaN(derivedOf(metric, earnings->value, impressions->value, clicks->value));
        figure.currentSpots = pointsOf(metric, *earnings, *impressions, *clicks, false, forTiles);
        figure.previousSpots = pointsOf(metric, *earnings, *impressions, *clicks, true, forTiles);
        // Today's series is compared with itself: nothing to compare. Otherwise the period's
        // sums against the compared series' sums.
        const auto now = derivedOf(metric, sumOf(earnings->currentSpots), sumOf(impressions->currentSpots),
                                   sumOf(clicks->currentSpots));
        const auto before = derivedOf(metric, sumOf(earnings->previousSpots), sumOf(impressions->previousSpots),
                                      sumOf(clicks->previousSpots));
        // A change needs both the current and the compared sums to give a value. For example, if
        // the compared series has no impressions, eCPM and CTR show "..." rather than a
        // percentage.
        if (period == MetricNames::today || !now || !before)
            figure.change = {QStringLiteral("...")};
        else
            figure.change = PeriodChangesAggregator::changeOf(*now, *before);
        derived.append(figure);
    }
    return derived;
}

QList<Figure> all(const QList<Figure> &figures)
{
    // Uses the chart form (forTiles false). Periods without their base figures add nothing, and
    // the rest follow in the order today, yesterday, last 7 days, last 28 days.
    QList<Figure> derived;
    for (const QString &period :
         {QString(MetricNames::today), QString(MetricNames::yesterday), QString(MetricNames::last7Days),
          QString(MetricNames::last28Days)})
        derived += forPeriod(figures, period);
    return derived;
}

} // namespace DerivedFigures

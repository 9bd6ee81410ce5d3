/*
 * Computes the three derived ratios through one guarded division and formats them with the
 * formatter's earnings and show-rate texts, giving noValueText when there is no value.
 */
#include "metrics/DerivedMetrics.h"

#include <cmath>

#include "metrics/MetricFormatter.h"
#include "metrics/NumberText.h"

namespace {

std::optional<double> derivedRatio(double numerator, double denominator, double scale)
{
    // Exact zero only; a tiny non-zero denominator is left to the finiteness check below.
    if (denominator == 0)
        return std::nullopt;
    const double value = numerator / denominator * scale;
    // Huge sums over tiny ones can still overflow.
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

QString derivedShortestText(double value)
{
    return QString::fromStdString(NumberText::shortest(value));
}

} // namespace

std::optional<double> DerivedMetrics::ecpm(double earningsMicros, double impressions)
{
    // 2,500,000 micros over 2,000 impressions gives 1,250,000 micros per thousand.
    return derivedRatio(earningsMicros, impressions, 1000);
}

std::optional<double> DerivedMetrics::ctr(double clicks, double impressions)
{
    return derivedRatio(clicks, impressions, 1);
}

std::optional<double> DerivedMetrics::earningsPerClick(double earningsMicros, double clicks)
{
    return derivedRatio(earningsMicros, clicks, 1);
}

QString DerivedMetrics::ecpmText(std::optional<double> micros)
{
    return micros ? MetricFormatter::_formatEarnings(derivedShortestText(*micros)) : noValueText();
}

QString DerivedMetrics::ctrText(std::optional<double> fraction)
{
    return fraction ? MetricFormatter::_formatShowRate(derivedShortestText(*fraction)) : noValueText();
}

QString DerivedMetrics::earningsPerClickText(std::optional<double> micros)
{
    // Both values are in micros, so they share the earnings text.
    return ecpmText(micros);
}

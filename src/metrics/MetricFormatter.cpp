/*
 * Turns valueText into display text chosen by the metric's display name. getFormattedValue matches
 * the name against MetricNames and passes the text to one of three static formatters; clicks and
 * unknown names get the text unchanged. Each formatter reads the text with
 * NumberText::parseDecimal and writes with NumberText::fixed.
 */
#include "metrics/MetricFormatter.h"

#include "common/JsonText.h"
#include "metrics/MetricNames.h"
#include "metrics/NumberText.h"

namespace {

std::optional<double> numberOf(const QString &text)
{
    return NumberText::parseDecimal(JsonText::toStd(text));
}

QString fixedText(double value, int decimals)
{
    return QString::fromStdString(NumberText::fixed(value, decimals));
}

} // namespace

QString MetricFormatter::getFormattedValue(const QString &metric) const
{
    if (metric == MetricNames::earnings)
        return _formatEarnings(valueText);
    if (metric == MetricNames::impressions || metric == MetricNames::matchedRequests)
        return _formatWithK(valueText);
    if (metric == MetricNames::showRate)
        return _formatShowRate(valueText);
    return valueText;
}

QString MetricFormatter::_formatEarnings(const QString &text)
{
    const auto micros = numberOf(text);
    if (!micros)
        return text;
    // Micros to dollars with the sign after the number: "12345678" becomes 12.345678, written
    // "12.346$".
    return fixedText(*micros / 1000000, 3) + QLatin1Char('$');
}

QString MetricFormatter::_formatWithK(const QString &text)
{
    const auto value = numberOf(text);
    if (!value)
        return text;
    // 12500 gives "12.5k"; 999.6 stays below the threshold and rounds to "1000" without a k.
    if (*value >= 1000)
        return fixedText(*value / 1000, 1) + QLatin1Char('k');
    return fixedText(*value, 0);
}

QString MetricFormatter::_formatShowRate(const QString &text)
{
    const auto fraction = numberOf(text);
    // A fraction of 0.5 is written "50.000%".
    if (!fraction)
        return QStringLiteral("0.0000%");
    return fixedText(*fraction * 100, 3) + QLatin1Char('%');
}

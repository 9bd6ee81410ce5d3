#pragma once
// Display text of a figure's value: earnings as dollars, counts with a "k" above a thousand,
// show rate as a percentage. Texts that are no number pass through (the show rate shows
// "0.0000%" instead).
#include <QString>

class MetricFormatter
{
public:
    explicit MetricFormatter(QString text) : valueText(std::move(text)) {}

    QString valueText;

    QString getFormattedValue(const QString &metric) const;

    static QString _formatEarnings(const QString &text);
    static QString _formatWithK(const QString &text);
    static QString _formatShowRate(const QString &text);
};

#pragma once
// Metrics derived from the measured ones: eCPM (earnings per 1,000 impressions), CTR (clicks per
// impression) and earnings per click. A zero denominator gives nothing (shown as "—"), never a
// NaN or an infinity. Values stay in the engine's units: eCPM and earnings per click in micros,
// CTR as a fraction; the texts follow the formatter's rules (dollars with three decimals and
// "$", a percentage with three decimals and "%").
//
//   static std::optional<double> ecpm(double earningsMicros, double impressions);
//   static std::optional<double> ctr(double clicks, double impressions);
//   static std::optional<double> earningsPerClick(double earningsMicros, double clicks);
//   static QString ecpmText(std::optional<double>);             // "1.235$" or "—"
//   static QString ctrText(std::optional<double>);              // "2.500%" or "—"
//   static QString earningsPerClickText(std::optional<double>); // "0.120$" or "—"
//   static QString noValueText();                               // "—"
#include <QString>
#include <optional>

class DerivedMetrics
{
public:
    static std::optional<double> ecpm(double earningsMicros, double impressions);
    static std::optional<double> ctr(double clicks, double impressions);
    static std::optional<double> earningsPerClick(double earningsMicros, double clicks);

    static QString ecpmText(std::optional<double> micros);
    static QString ctrText(std::optional<double> fraction);
    static QString earningsPerClickText(std::optional<double> micros);
    static QString noValueText() { return QStringLiteral("\u2014"); }
};

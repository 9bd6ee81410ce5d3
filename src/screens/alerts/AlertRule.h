#pragma once
// One desktop-alert rule as the preferences keep it: {"id", "kind", "amount" (micros) or
// "percent"}. Kinds: "earningsBelow", "earningsAbove", "changePercent", "zeroEarningsUnit",
// "payoutReached".
#include <QList>
#include <QString>
#include <optional>

#include "common/Json.h"

struct AlertRule
{
    enum class Kind { EarningsBelow, EarningsAbove, ChangePercent, ZeroEarningsUnit, PayoutReached };
    static constexpr int kindCount = 5;

    qint64 id = 0;
    Kind kind = Kind::EarningsBelow;
    qint64 amountMicros = 0; // below / above
    double percent = 0;      // change

    static QString kindKey(Kind kind);
    static std::optional<Kind> kindOf(const QString &key);
    // The choice in the page's list of kinds.
    static QString kindLabel(Kind kind);
    // Whether the kind takes an amount in dollars, a percentage, or nothing.
    static bool takesAmount(Kind kind) { return kind == Kind::EarningsBelow || kind == Kind::EarningsAbove; }
    static bool takesPercent(Kind kind) { return kind == Kind::ChangePercent; }

    // What the rule watches, in words.
    QString describe() const;

    // Nothing for an element that is not a readable rule.
    static std::optional<AlertRule> fromJson(const Json &json);
    Json toJson() const;
    // The readable rules of a stored list, in order (the rest are skipped).
    static QList<AlertRule> listFrom(const Json &list);

    // Dollars as typed ("12", "0.5", "1234.125") to micros; nothing for anything else.
    static std::optional<qint64> parseDollars(const QString &text);
    // A percentage as typed, above 0 ("25", "7.5"); nothing for anything else.
    static std::optional<double> parsePercent(const QString &text);
};

/*
 * Reads, writes and describes alert rules and parses the values typed for them. A kind is stored
 * as a text key taken from a table kept in the enum's order, so kindKey and kindOf convert by
 * index. fromJson accepts an element only when its id, its kind and the one value that kind takes
 * all read. toJson writes just those fields, so a saved rule reads back the same. Amounts are
 * whole micros, built from typed dollars without going through floating point.
 */
#include "screens/alerts/AlertRule.h"

#include <QRegularExpression>
#include <nlohmann/json.hpp>

#include "common/JsonText.h"
#include "metrics/Payout.h"

namespace {

// Indexed by Kind's integer value, so the order must match the enum; a stored key not in this
// table makes the rule unreadable.
constexpr const char *alertKindKeys[AlertRule::kindCount] = {"earningsBelow", "earningsAbove", "changePercent",
                                                            "zeroEarningsUnit", "payoutReached"};

QString dollarsText(qint64 micros)
{
    // Rule amounts are already whole micros, so no rounding is needed before formatting.
    return Payout::calculateResultAsString(micros) + QStringLiteral(" $");
}

QString percentText(double percent)
{
    // 'g' drops trailing zeros, so 30 reads "30 %" and 7.5 reads "7.5 %".
    return QString::number(percent, 'g', 6) + QStringLiteral(" %");
}

} // namespace

QString AlertRule::kindKey(Kind kind)
{
    return QString::fromLatin1(alertKindKeys[int(kind)]);
}

std::optional<AlertRule::Kind> AlertRule::kindOf(const QString &key)
{
    // A linear, case-sensitive search over the keys: "EarningsBelow" matches nothing.
    for (int k = 0; k < kindCount; ++k) {
        if (key == QLatin1String(alertKindKeys[k]))
            return Kind(k);
    }
    return std::nullopt;
}

QString AlertRule::kindLabel(Kind kind)
{
    switch (kind) {
    case Kind::EarningsBelow:
        return QStringLiteral("Yesterday's earnings below an amount");
    case Kind::EarningsAbove:
        return QStringLiteral("Yesterday's earnings above an amount");
    case Kind::ChangePercent:
        return QStringLiteral("Earnings change against the 7 days before");
    case Kind::ZeroEarningsUnit:
        return QStringLiteral("An ad unit with impressions but no earnings");
    case Kind::PayoutReached:
        return QStringLiteral("Minimum payout reached");
    }
    // Reached only for a value outside the named kinds, as in describe below.
    return {};
}

QString AlertRule::describe() const
{
    switch (kind) {
    case Kind::EarningsBelow:
        return QStringLiteral("Yesterday's earnings below ") + dollarsText(amountMicros);
    case Kind::EarningsAbove:
        return QStringLiteral("Yesterday's earnings above ") + dollarsText(amountMicros);
    case Kind::ChangePercent:
        return QStringLiteral("Yesterday's earnings differ by more than ") + percentText(percent)
            + QStringLiteral(" from the average of the 7 days before");
    case Kind::ZeroEarningsUnit:
        return QStringLiteral("An ad unit shows ads for a day but earns nothing");
    case Kind::PayoutReached:
        return QStringLiteral("The income reaches the minimum payout of ") + Payout::minimumPayoutText();
    }
    return {};
}

std::optional<AlertRule> AlertRule::fromJson(const Json &json)
{
    // Every field's type is checked before it is read, so a malformed element gives nothing
    // instead of a JSON conversion exception.
    if (!json.is_object() || !json.contains("id") || !json["id"].is_number_integer() || !json.contains("kind")
        || !json["kind"].is_string())
        return std::nullopt;
    const auto kind = kindOf(JsonText::toQString(json["kind"].get_ref<const std::string &>()));
    if (!kind)
        return std::nullopt;
    AlertRule rule;
    rule.id = json["id"].get<qint64>();
    rule.kind = *kind;
    if (takesAmount(rule.kind)) {
        // A fractional or negative amount rejects the whole rule rather than being rounded or
        // clamped.
        if (!json.contains("amount") || !json["amount"].is_number_integer() || json["amount"].get<qint64>() < 0)
            return std::nullopt;
        rule.amountMicros = json["amount"].get<qint64>();
    }
    if (takesPercent(rule.kind)) {
        // Zero or a negative percentage rejects the rule.
        if (!json.contains("percent") || !json["percent"].is_number() || !(json["percent"].get<double>() > 0))
            return std::nullopt;
        rule.percent = json["percent"].get<double>();
    }
    return rule;
}

Json AlertRule::toJson() const
{
    // Only the field the kind takes is written: a payoutReached rule stores just its id and kind.
    Json json = {{"id", id}, {"kind", JsonText::toStd(kindKey(kind))}};
    if (takesAmount(kind))
        json["amount"] = amountMicros;
    if (takesPercent(kind))
        json["percent"] = percent;
    return json;
}

QList<AlertRule> AlertRule::listFrom(const Json &list)
{
    QList<AlertRule> rules;
    if (!list.is_array())
        return rules;
    for (const Json &element : list) {
        if (const auto rule = fromJson(element))
            rules.append(*rule);
    }
    return rules;
}

std::optional<qint64> AlertRule::parseDollars(const QString &text)
{
    // Up to a billion dollars, to the micro at most as the backend counts.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,9})(?:\\.(\\d{1,6}))?$"));
    // Surrounding spaces are allowed; a sign, a comma, "12." or ".5" is not.
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const qint64 whole = match.captured(1).toLongLong();
    const QString fraction = match.captured(2).leftJustified(6, QLatin1Char('0'));
    // "1234.125" gives 1234 and "125", padded to "125000": 1,234,000,000 + 125,000 = 1,234,125,000
    // micros. "0.5" gives 500,000. The largest input, 999,999,999.999999, stays far within qint64.
    return whole * 1'000'000 + fraction.toLongLong();
}

std::optional<double> AlertRule::parsePercent(const QString &text)
{
    // Up to five whole digits and two decimals: "7.5" matches, while "-3", "1e2" and ".5" do not.
    static const QRegularExpression pattern(QStringLiteral("^\\d{1,5}(?:\\.\\d{1,2})?$"));
    const QString trimmed = text.trimmed();
    if (!pattern.match(trimmed).hasMatch())
        return std::nullopt;
    const double value = trimmed.toDouble();
    // The pattern still lets "0" and "0.00" through; this check rejects them.
    if (!(value > 0))
        return std::nullopt;
    return value;
}

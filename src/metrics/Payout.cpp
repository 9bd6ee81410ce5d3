/*
 * Turns a micro-unit amount into dollar text and into progress towards a 100-dollar minimum.
 */
#include "metrics/Payout.h"

#include "metrics/NumberText.h"

namespace {

constexpr double microsPerDollar = 1000000;
constexpr double minimumPayoutDollars = 100;

} // namespace

QString Payout::calculateResultAsString(qint64 micros)
{
    // 123456789 micros give "123.457".
    return QString::fromStdString(NumberText::fixed(double(micros) / microsPerDollar, 3));
}

double Payout::payoutProgress(qint64 micros)
{
    // 50000000 micros give 0.5; nothing caps the result at 1.
    return double(micros) / microsPerDollar / minimumPayoutDollars;
}

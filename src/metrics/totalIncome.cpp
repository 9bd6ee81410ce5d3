/*
 * Converts earnings in micros to dollar text with three decimals and to progress toward a
 * 100-dollar payout.
 */
#include "metrics/totalIncome.h"

#include "metrics/NumberText.h"

namespace {

constexpr double microsPerDollar = 1000000;
constexpr double minimumPayoutDollars = 100;

} // namespace

QString totalIncome::calculateResultAsString(qint64 micros)
{
    return QString::fromStdString(NumberText::fixed(double(micros) / microsPerDollar, 3));
}

double totalIncome::payoutProgress(qint64 micros)
{
    // For example, 50,000,000 micros is 50 dollars, which gives progress 0.5.
    return double(micros) / microsPerDollar / minimumPayoutDollars;
}

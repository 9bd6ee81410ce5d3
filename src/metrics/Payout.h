#pragma once
// The income (whole micros) as dollar text and as progress towards the minimum payout.
#include <QString>

class Payout
{
public:
    // Dollars with exactly three decimals, without a currency sign: 1234567 gives "1.235".
    static QString calculateResultAsString(qint64 micros);
    // Share of the 100-dollar minimum payout reached, not capped: 150,000,000 gives 1.5.
    static double payoutProgress(qint64 micros);
    // The minimum payout as shown next to the progress.
    static QString minimumPayoutText() { return QStringLiteral("100$"); }
};

/*
 * Turns the income and the pay-date share into the ring's four sections and its centre text. The
 * sections form two pairs: income share and its rest, then elapsed share and its rest. Each pair
 * sums to 100, or to 50 when halved. For example, a payout progress of 0.3 and a percentLeft of
 * 0.6 give 30, 70, 60 and 40, or 15, 35, 30 and 20 when halved.
 */
#include "screens/dashboard/PieData.h"

#include "metrics/NumberText.h"
#include "metrics/totalIncome.h"
#include "shell/NamedColors.h"

double PieData::incomePercent(qint64 incomeMicros)
{
    return totalIncome::payoutProgress(incomeMicros) * 100;
}

double PieData::elapsedPercent(double percentLeft)
{
    return percentLeft * 100;
}

QList<PieData> PieData::sections(qint64 incomeMicros, double percentLeft, bool halved)
{
    const double i = incomePercent(incomeMicros);
    const double s = elapsedPercent(percentLeft);
    const double k = halved ? 2 : 1;
    return {{i / k, NamedColors::green()},
            {(100 - i) / k, QColor(Qt::white)},
            {s / k, NamedColors::blueAccent()},
            {(100 - s) / k, QColor(Qt::white)}};
}

QString PieData::centreText(const QList<PieData> &sections, int touchedIndex, qint64 incomeMicros,
                            double percentLeft)
{
    // An index out of range falls through to the mean. With the figures above, (30 + 60) / 2 gives
    // 45, shown to two decimals.
    if (touchedIndex >= 0 && touchedIndex < sections.size())
        return QString::fromStdString(NumberText::fixed(sections[touchedIndex].value, 2)) + QLatin1Char('%');
    const double mean = incomePercent(incomeMicros) / 2 + elapsedPercent(percentLeft) / 2;
    return QString::fromStdString(NumberText::fixed(mean, 2)) + QStringLiteral(" %");
}

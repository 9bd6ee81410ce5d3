/*
 * Turns an income in micros and a fraction left into the percentages the payment ring draws and
 * shows in its middle. incomePercent and elapsedPercent scale both inputs to percent, and sections
 * and centreText build on those two.
 */
#include "viewkit/RingChartData.h"

#include "metrics/NumberText.h"
#include "metrics/Payout.h"
#include "viewkit/NamedColors.h"

double RingChartData::incomePercent(qint64 incomeMicros)
{
    return Payout::payoutProgress(incomeMicros) * 100;
}

double RingChartData::elapsedPercent(double percentLeft)
{
    return percentLeft * 100;
}

QList<RingChartData> RingChartData::sections(qint64 incomeMicros, double percentLeft, bool halved)
{
    const double i = incomePercent(incomeMicros);
    const double s = elapsedPercent(percentLeft);
    // Example: income at 40 and elapsed 25, halved, give 20, 30, 12.5 and 37.5, which add to 100;
    // unhalved they are 40, 60, 25 and 75.
    const double k = halved ? 2 : 1;
    return {{i / k, NamedColors::green()},
            {(100 - i) / k, QColor(Qt::white)},
            {s / k, NamedColors::blueAccent()},
            {(100 - s) / k, QColor(Qt::white)}};
}

QString RingChartData::centreText(const QList<RingChartData> &sections, int touchedIndex, qint64 incomeMicros,
                            double percentLeft)
{
    // An index of -1, or one past the list, falls through to the mean of both percentages.
    if (touchedIndex >= 0 && touchedIndex < sections.size())
        return QString::fromStdString(NumberText::fixed(sections[touchedIndex].value, 2)) + QLatin1Char('%');
    // The plain mean of the two percentages: 40 and 25 give 32.5.
    const double mean = incomePercent(incomeMicros) / 2 + elapsedPercent(percentLeft) / 2;
    return QString::fromStdString(NumberText::fixed(mean, 2)) + QStringLiteral(" %");
}

/*
 * Builds one row widget per ad unit: the unit's name and earnings figures on one line, and its ad
 * format below. The figures come from the PeriodChanges entry at the unit's index, picked by the
 * label of the selected period, and each figure is coloured by its own sign.
 */
#include "screens/adunits/AdUnitEarningsRows.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "metrics/MetricFormatter.h"
#include "metrics/MetricNames.h"
#include "viewkit/Markup.h"
#include "viewkit/NamedColors.h"
#include "viewkit/Styles.h"
#include "viewkit/DetailText.h"
#include "viewkit/Fonts.h"
#include "viewkit/MarkupLabel.h"

const QString AdUnitEarningsRows::yesterday = QStringLiteral("Yesterday vs same day last week");
const QString AdUnitEarningsRows::last7Days = QStringLiteral("Last 7 days vs previous 7 days");
const QString AdUnitEarningsRows::last28Days = QStringLiteral("Last 28 days vs previous 28 days");

// The period is matched by exact comparison with the three labels above. An unknown label or an
// index outside adUnitMetrics gives an empty Change.
Change AdUnitEarningsRows::earningsPair(const QList<PeriodChanges> &adUnitMetrics, qsizetype k,
                                              const QString &period)
{
    if (k < 0 || k >= adUnitMetrics.size())
        return {};
    const PeriodChanges &m = adUnitMetrics.at(k);
    if (period == yesterday)
        return m.yesterdayEarnings;
    if (period == last7Days)
        return m.last7DaysEarnings;
    if (period == last28Days)
        return m.last28DaysEarnings;
    return {};
}

// The sign is read after dropping any '%'. For example, "-12.5%" parses to -12.5 and gets the
// warning colour, while text that does not parse counts as 0 and gets the positive colour. A
// position the pair lacks is grey.
QColor _getMetricColor(const QList<PeriodChanges> &adUnitMetrics, qsizetype k, const QString &period,
                       qsizetype position)
{
    const Change pair = AdUnitEarningsRows::earningsPair(adUnitMetrics, k, period);
    if (position < 0 || position >= pair.size())
        return NamedColors::grey();
    QString text = pair.at(position);
    text.remove(QLatin1Char('%'));
    bool ok = false;
    double value = text.trimmed().toDouble(&ok);
    if (!ok)
        value = 0;
    // The theme's readable shades of green and orange.
    return value >= 0 ? Styles::positiveTextColor(nullptr) : Styles::warningTextColor(nullptr);
}

// Units and metrics are paired by index, so a unit beyond the end of adUnitMetrics gets a row
// without figures.
QList<QWidget *> AdUnitEarningsRows::build(const QList<NetworkAdUnit> &units,
                                             const QList<PeriodChanges> &adUnitMetrics, QWidget *,
                                             const QString &selectedPeriod)
{
    QList<QWidget *> rows;
    for (qsizetype k = 0; k < units.size(); ++k) {
        const NetworkAdUnit &unit = units.at(k);
        const Change pair = earningsPair(adUnitMetrics, k, selectedPeriod);
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("adUnitMainRow"));
        auto *column = new QVBoxLayout(row);
        column->setContentsMargins(10, 6, 10, 6);
        column->setSpacing(2);

        auto *first = new QHBoxLayout;
        first->setSpacing(8);
        DetailTextOptions nameOptions;
        nameOptions.maxLines = 1;
        nameOptions.isSmall = true;
        nameOptions.isBold = true;
        // The name is escaped so that it is shown as text and not read as markup. A missing name
        // shows as empty.
        auto *name = new DetailText(Markup::escape(unit.displayName.value_or(QString())), nameOptions);
        name->setObjectName(QStringLiteral("unitName"));
        name->setVerticalMargins(2);
        first->addWidget(name, 1);

        // Value | percent, each in the colour of its own sign.
        const QFont font = Fonts::abeezee(15, 700);
        QList<StyledRun> runs;
        if (!pair.isEmpty()) {
            // Only the first entry goes through the earnings formatter.
            runs.append({MetricFormatter(pair.at(0)).getFormattedValue(MetricNames::earnings), font,
                         _getMetricColor(adUnitMetrics, k, selectedPeriod, 0)});
        }
        if (pair.size() > 1) {
            // The separator and the second entry, which is shown exactly as given, appear only
            // when the pair has both entries.
            runs.append({QStringLiteral(" | "), font, NamedColors::grey()});
            runs.append({pair.at(1), font, _getMetricColor(adUnitMetrics, k, selectedPeriod, 1)});
        }
        auto *figures = new MarkupLabel;
        figures->setObjectName(QStringLiteral("unitEarnings"));
        figures->setRuns(runs);
        figures->setMaxLines(1);
        figures->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        first->addWidget(figures, 0);
        column->addLayout(first);

        DetailTextOptions formatOptions;
        formatOptions.isSmall = true;
        formatOptions.color = NamedColors::blue();
        auto *format = new DetailText(Markup::escape(unit.adFormat.value_or(QString())), formatOptions);
        format->setObjectName(QStringLiteral("unitFormat"));
        format->setVerticalMargins(2);
        column->addWidget(format);
        rows.append(row);
    }
    return rows;
}

/*
 * Shows the four earnings totals as a grid of labelled tiles. tilesFor formats each amount once,
 * at construction. The constructor wraps each entry in a Card and places them in an AspectGrid.
 * restyle then changes only the grid's columns and aspect to suit the window.
 */
#include "screens/dashboard/EarningsOverviewCard.h"

#include <QVBoxLayout>

#include "metrics/MetricFormatter.h"
#include "metrics/MetricNames.h"
#include "metrics/NumberText.h"
#include "screens/dashboard/AspectGrid.h"
#include "viewkit/Responsive.h"
#include "viewkit/Card.h"
#include "viewkit/LabelledValue.h"

EarningsOverviewCard::EarningsOverviewCard(double todayEarnings, double yesterdayEarnings, double thisMonthEarnings,
                                         double lastMonthEarnings, QWidget *parent)
    : KitView(parent), m_values(tilesFor(todayEarnings, yesterdayEarnings, thisMonthEarnings, lastMonthEarnings))
{
    setObjectName(QStringLiteral("activityDetailsCard"));
    QList<QWidget *> tiles;
    for (const EarningsOverviewEntry &values : m_values) {
        auto *total = new LabelledValue(values.title, values.value);
        auto *card = new Card(total);
        card->setObjectName(QStringLiteral("activityTile"));
        tiles.append(card);
    }
    m_grid = new AspectGrid(tiles, 4, 1, 0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
}

QList<EarningsOverviewEntry> EarningsOverviewCard::tilesFor(double today, double yesterday, double thisMonth,
                                                                double lastMonth)
{
    // Each amount becomes its shortest decimal text, which MetricFormatter then formats as
    // earnings.
    const auto earnings = [](double micros) {
        return MetricFormatter(QString::fromStdString(NumberText::shortest(micros))).getFormattedValue(MetricNames::earnings);
    };
    // The entry order is the tile order: today, yesterday, this month, last month.
    return {{QStringLiteral("today so far"), earnings(today)},
            {QStringLiteral("yesterDay"), earnings(yesterday)},
            {QStringLiteral("this month"), earnings(thisMonth)},
            {QStringLiteral("Last month"), earnings(lastMonth)}};
}

void EarningsOverviewCard::restyle()
{
    const bool mobile = Responsive::isMobile(this);
    const QWidget *window = this->window();
    const qreal windowWidth = window ? window->width() : width();
    // Mobile gets 2 columns (two rows of two), otherwise 4. The aspect is 1.0 from the tablet
    // width of the window up, and 1.2 below it, judged by the window's width and not the card's.
    m_grid->setGeometryRules(mobile ? 2 : 4, windowWidth >= Responsive::tabletMinWidth ? 1.0 : 1.2, 0);
}

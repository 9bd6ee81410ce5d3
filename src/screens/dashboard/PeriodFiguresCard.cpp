#include "screens/dashboard/PeriodFiguresCard.h"

#include <QVBoxLayout>

#include "metrics/Figures.h"
#include "metrics/MetricNames.h"
#include "screens/dashboard/FigureGrid.h"
#include "viewkit/Responsive.h"

PeriodFiguresCard::PeriodFiguresCard(const PeriodFigures &data, QList<Figure> derived, QWidget *parent)
    : KitView(parent), m_figures(figuresOf(data)), m_layout(new QVBoxLayout(this)), m_derived(std::move(derived))
{
    setObjectName(QStringLiteral("miniInformation"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    restyle();
}

QList<Figure> PeriodFiguresCard::figuresOf(const PeriodFigures &d)
{
    const auto figure = [](QLatin1String metric, double value, const Change &change,
                           const std::vector<double> &current, const std::vector<double> &previous) {
        return Figure{metric, std::nullopt, value, change, Figures::spotsOf(current),
                              Figures::spotsOf(previous)};
    };
    return {figure(MetricNames::earnings, d.earningsValue, d.earningsChange, d.earningsCurrent, d.earningsPrevious),
            figure(MetricNames::impressions, d.impressionsValue, d.impressionsChange, d.impressionsCurrent,
                   d.impressionsPrevious),
            figure(MetricNames::matchedRequests, d.matchedRequestsValue, d.matchedRequestsChange,
                   d.matchedRequestsCurrent, d.matchedRequestsPrevious),
            figure(MetricNames::showRate, d.showRateValue, d.showRateChange, d.showRateCurrent, d.showRatePrevious)};
}

void PeriodFiguresCard::restyle()
{
    const bool mobile = Responsive::isMobile(this);
    // The derived grid sits as far below as the tiles sit apart.
    m_layout->setSpacing(Responsive::isDesktop(this) ? 16 : 0);
    if (m_card && mobile == m_builtMobile)
        return;
    // The grid's column count and ratio are fixed per card, so a width-class change swaps the card.
    // Out of the layout at once: a grid waiting for its deletion would still take its height.
    for (FigureGrid *old : {m_card, m_derivedCard}) {
        if (!old)
            continue;
        m_layout->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    m_card = mobile ? new FigureGrid(m_figures, 2, 1.1) : new FigureGrid(m_figures, 4, 1);
    m_builtMobile = mobile;
    m_layout->addWidget(m_card);
    m_derivedCard = nullptr;
    if (!m_derived.isEmpty()) {
        m_derivedCard = mobile ? new FigureGrid(m_derived, 2, 1.1) : new FigureGrid(m_derived, 4, 1);
        m_derivedCard->setObjectName(QStringLiteral("derivedFigures"));
        m_layout->addWidget(m_derivedCard);
    }
}

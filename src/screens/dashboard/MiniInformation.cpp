/*
 * Turns one period's data into four figures (earnings, impressions, matched requests, show rate)
 * and shows them in an InformationCard. The figures are built once, in the constructor, and reused
 * each time the card is rebuilt because the width class changed.
 */
#include "screens/dashboard/MiniInformation.h"

#include <QVBoxLayout>

#include "metrics/AdmobInfoProvider.h"
#include "metrics/MetricNames.h"
#include "screens/dashboard/InformationCard.h"
#include "shell/Responsive.h"

MiniInformation::MiniInformation(const MiniInformationData &data, QWidget *parent)
    : KitView(parent), m_figures(figuresOf(data)), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("miniInformation"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    restyle();
}

QList<AdmobInfoModel> MiniInformation::figuresOf(const MiniInformationData &d)
{
    const auto figure = [](QLatin1String metric, double value, const ChangePair &change,
                           const std::vector<double> &current, const std::vector<double> &previous) {
        // Each figure is built with no period, and its current and previous series are turned into
        // chart points by spotsOf.
        return AdmobInfoModel{metric, std::nullopt, value, change, AdmobInfoProvider::spotsOf(current),
                              AdmobInfoProvider::spotsOf(previous)};
    };
    return {figure(MetricNames::earnings, d.earningsValue, d.earningsChange, d.earningsCurrent, d.earningsPrevious),
            figure(MetricNames::impressions, d.impressionsValue, d.impressionsChange, d.impressionsCurrent,
                   d.impressionsPrevious),
            figure(MetricNames::matchedRequests, d.matchedRequestsValue, d.matchedRequestsChange,
                   d.matchedRequestsCurrent, d.matchedRequestsPrevious),
            figure(MetricNames::showRate, d.showRateValue, d.showRateChange, d.showRateCurrent, d.showRatePrevious)};
}

void MiniInformation::restyle()
{
    const bool mobile = Responsive::isMobile(this);
    // Repeated restyles within the same width class keep the existing card, so nothing is rebuilt.
    if (m_card && mobile == m_builtMobile)
        return;
    // The grid's column count and ratio are fixed per card, so a width-class change swaps the card.
    if (m_card)
        m_card->deleteLater();
    // Mobile uses 2 columns at ratio 1.1, so the four figures make 2 rows. Otherwise 4 columns at
    // ratio 1 put them in one row.
    m_card = mobile ? new InformationCard(m_figures, 2, 1.1) : new InformationCard(m_figures, 4, 1);
    m_builtMobile = mobile;
    m_layout->addWidget(m_card);
}

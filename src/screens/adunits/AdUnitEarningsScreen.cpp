/*
 * Shows each stored ad unit's earnings for one period picked from three chips. loadUnits reads the
 * session's units and computes one PeriodChanges per unit, kept in step with the units.
 * rebuildRows swaps the old row widgets for new ones built from both lists and the selected
 * period. Picking a chip changes only the period and rebuilds; a change to the stored units
 * reloads and then rebuilds.
 */
#include "screens/adunits/AdUnitEarningsScreen.h"

#include <nlohmann/json.hpp>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "api/LocalHour.h"
#include "common/Console.h"
#include "metrics/PeriodChangesAggregator.h"
#include "screens/dashboard/DashboardResults.h"
#include "screens/adunits/AdUnitEarningsRows.h"
#include "viewkit/NamedColors.h"
#include "viewkit/Styles.h"
#include "store/SessionStore.h"
#include "viewkit/Card.h"
#include "viewkit/ChipStrip.h"

AdUnitEarningsScreen::AdUnitEarningsScreen(QWidget *parent)
    : KitView(parent), m_selectedPeriod(AdUnitEarningsRows::yesterday)
{
    setObjectName(QStringLiteral("AdUnitMainScreen"));
    loadUnits();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    QPointer<AdUnitEarningsScreen> self(this);
    m_selector = new ChipStrip(
        {AdUnitEarningsRows::yesterday, AdUnitEarningsRows::last7Days, AdUnitEarningsRows::last28Days}, 0,
        [self](const QString &period, int) {
            // The pick is handled after the strip's own callback returns. With self as the timer's
            // context, the call is dropped if the screen is destroyed first, and choosing the
            // period already shown rebuilds nothing.
            QTimer::singleShot(0, self, [self, period] {
                if (!self || self->m_selectedPeriod == period)
                    return;
                self->m_selectedPeriod = period;
                self->rebuildRows();
            });
        },
        NamedColors::blue());
    m_selector->setObjectName(QStringLiteral("periodSelector"));
    m_selector->setAccessibleName(QStringLiteral("period"));
    column->addWidget(m_selector);

    auto *holder = new QWidget;
    m_rowsLayout = new QVBoxLayout(holder);
    m_rowsLayout->setContentsMargins(4, 4, 4, 4);
    m_rowsLayout->setSpacing(2);
    auto *card = new Card(holder);
    card->setObjectName(QStringLiteral("adUnitPerformanceCard"));
    column->addWidget(card);
    column->addStretch(1);
    // This must run after m_rowsLayout exists, since rebuildRows adds into it.
    rebuildRows();
    connect(&SessionStore::instance().networkAdUnits, &ObservableBase::changed, this, [this] {
        loadUnits();
        rebuildRows();
    });
}

AdUnitEarningsScreen::~AdUnitEarningsScreen() = default;

void AdUnitEarningsScreen::loadUnits()
{
    const SessionStore &session = SessionStore::instance();
    m_units.clear();
    m_adUnitMetrics.clear();
    try {
        m_units = NetworkAdUnit::listFrom(session.networkAdUnits.get());
        // The rows decoded once for every statistics view (a list that is no array decodes empty).
        PeriodChangesAggregator aggregator(DashboardResults::columns());
        for (const NetworkAdUnit &unit : std::as_const(m_units))
            m_adUnitMetrics.append(
                aggregator.getMetrics(LocalHour::currentDateAsString(), unit.adUnitId.value_or(QString())));
    } catch (const std::exception &e) {
        // Unreadable statistics leave an empty card rather than no dashboard.
        Console::line(QStringLiteral("AdUnitMainScreen Error: ") + QString::fromUtf8(e.what()));
        // append may have filled part of the metrics before the throw, so both lists are cleared
        // again to stay in step.
        m_adUnitMetrics.clear();
        m_units.clear();
    }
}

void AdUnitEarningsScreen::rebuildRows()
{
    for (QWidget *row : std::as_const(m_rows)) {
        // hide takes the old rows off screen now; deleteLater frees them later, from the event
        // loop.
        row->hide();
        row->deleteLater();
    }
    m_rows = AdUnitEarningsRows::build(m_units, m_adUnitMetrics, this, m_selectedPeriod);
    for (QWidget *row : std::as_const(m_rows))
        m_rowsLayout->addWidget(row);
}

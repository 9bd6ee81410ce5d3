/*
 * Builds the charts tab: three chart slots under the avatar row, the data age and a title row that
 * carries the breakdown link. Each slot has a metric strip and a period strip, and strip k drives
 * slot k / 2, with even k setting the metric and odd k the period. After the first frame, the raw
 * figures are read and the derived figures are computed from them. Each slot looks up its model in
 * one list or the other, depending on whether its metric is derived. A choice updates chartDatas
 * silently and refreshes the slot's card on a zero timer.
 */
#include "screens/dashboard/ChartsScreen.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "api/BackendImageUrl.h"
#include "metrics/MetricNames.h"
#include "navigation/Pages.h"
#include "viewkit/AfterNextFrame.h"
#include "screens/dashboard/BreakdownLink.h"
#include "screens/dashboard/DerivedFigures.h"
#include "screens/dashboard/LineChartCard.h"
#include "viewkit/CardLinkButton.h"
#include "viewkit/Markup.h"
#include "viewkit/NamedColors.h"
#include "viewkit/PageScroll.h"
#include "viewkit/Responsive.h"
#include "store/SessionStore.h"
#include "viewkit/AppAvatarRow.h"
#include "viewkit/ChipStrip.h"
#include "viewkit/DataAge.h"
#include "viewkit/TitleText.h"

ChartsScreen::ChartsScreen(QWidget *parent) : KitView(parent), m_scroll(new PageScroll(this))
{
    setObjectName(QStringLiteral("Chart_Screen"));
    m_results = DashboardResults::compute();
    for (ChartSlot &slot : m_slots) {
        slot.metric = MetricNames::earnings;
        slot.period = MetricNames::today;
    }

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus); // no Tab stop: the window's keys scroll it
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(m_scroll);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("chartContent"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(10, 0, 10, 10);
    column->setSpacing(6);

    const auto &session = SessionStore::instance();
    column->addWidget(
        new AppAvatarRow(BackendImageUrl::addThumbNail(session.thumbNail.get()), false,
                         Markup::escape(session.appName.get())));
    column->addWidget(new DataAge);
    auto *titleRow = new QWidget;
    auto *titleLayout = new QHBoxLayout(titleRow);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->addWidget(new TitleText(QStringLiteral("CHARTS :")), 1);
    auto *breakdown = breakdownLink(this);
    titleLayout->addWidget(breakdown, 0, Qt::AlignVCenter);
    column->addWidget(titleRow);

    const QList<qint64> stored = session.chartDatas.get();
    for (int n = 0; n < slotCount; ++n) {
        if (n > 0) {
            auto *gap = new QWidget;
            m_gaps.append(gap);
            column->addWidget(gap);
        }
        for (int which = 0; which < 2; ++which) {
            const int k = 2 * n + which;
            const QStringList items = which == 0 ? metricNames() : periodNames();
            // A stored index missing from chartDatas counts as 0, so a fresh session shows the
            // first item of each strip.
            const int initial = int(stored.value(k, 0));
            auto *selector = new ChipStrip(
                items, initial, [this, k](const QString &text, int index) { choose(k, text, index); },
                NamedColors::blueAccent());
            selector->setObjectName(QStringLiteral("chartSelector%1").arg(k));
            // Slots are counted from 1 in these names, so strip 2 reads "Chart 2 metric".
            selector->setAccessibleName((which == 0 ? QStringLiteral("Chart %1 metric") : QStringLiteral("Chart %1 period"))
                                            .arg(n + 1));
            m_selectors[k] = selector;
            column->addWidget(selector);
        }
        m_slots[n].card = new LineChartCard(m_slots[n].model);
        m_slots[n].card->setObjectName(QStringLiteral("chartPanel%1").arg(n));
        column->addWidget(m_slots[n].card);
    }
    column->addStretch(1);
    m_scroll->setWidget(content);

    // The figures arrive once the first frame is painted (a timer of 0 would run before it); the
    // panels show placeholders until then.
    AfterNextFrame::call(this, [this] {
        // m_derived stays empty until this step runs. Until then, every slot shows the placeholder
        // its model was built with.
        m_figures = m_results.admobInfo();
        m_derived = DerivedFigures::all(m_figures);
        for (int n = 0; n < slotCount; ++n)
            lookUpSlot(n);
    });
    restyle();
}

QStringList ChartsScreen::metricNames()
{
    // The described five, then the derived ones.
    return QStringList{MetricNames::earnings, MetricNames::impressions, MetricNames::showRate,
                       MetricNames::matchedRequests, MetricNames::clicks}
        + DerivedFigures::metricNames();
}

QStringList ChartsScreen::periodNames()
{
    return {MetricNames::today, MetricNames::yesterday, MetricNames::last7Days, MetricNames::last28Days};
}

Figure ChartsScreen::lookUp(const QList<Figure> &figures, const QString &metric, const QString &period)
{
    for (const Figure &figure : figures) {
        // The first match wins. A figure without a period is never picked.
        if (figure.metric == metric && figure.period && *figure.period == period)
            return figure;
    }
    return Figure::placeholder();
}

void ChartsScreen::choose(int selector, const QString &text, int index)
{
    QPointer<ChartsScreen> self(this);
    // The work is deferred with copies of text and index. The QPointer guard skips it if the
    // screen was deleted first.
    QTimer::singleShot(0, this, [self, selector, text, index] {
        if (!self)
            return;
        // Changed in memory only: the box keeps what it had, and no listener hears of it.
        auto &stored = SessionStore::instance().chartDatas;
        QList<qint64> values = stored.get();
        // The list is padded with zeros up to the strip's slot, so an empty list and strip 3 give
        // [0, 0, 0, index], kept in memory only.
        while (values.size() <= selector)
            values.append(0);
        values[selector] = index;
        stored.setSilently(values);
        ChartSlot &slot = self->m_slots[selector / 2];
        if (selector % 2 == 0)
            slot.metric = text;
        else
            slot.period = text;
        self->lookUpSlot(selector / 2);
    });
}

void ChartsScreen::lookUpSlot(int n)
{
    ChartSlot &slot = m_slots[n];
    // A derived metric is looked up only among the derived figures, and any other metric among the
    // raw ones. When nothing matches, the placeholder is shown.
    slot.model = lookUp(DerivedFigures::isDerived(slot.metric) ? m_derived : m_figures, slot.metric, slot.period);
    slot.card->setModel(slot.model);
}

void ChartsScreen::restyle()
{
    // Sets the height of the spacers between slots: 30 pixels on desktop, 20 otherwise.
    const int gap = Responsive::isDesktop(this) ? 30 : 20;
    for (QWidget *spacer : std::as_const(m_gaps))
        spacer->setFixedHeight(gap);
}

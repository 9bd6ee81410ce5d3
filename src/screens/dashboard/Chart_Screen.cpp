/*
 * Builds the charts tab: a scrolling column with the avatar and title, then three panels, each
 * with a metric selector, a period selector and a line chart card. Selector k drives panel k / 2,
 * with even k setting the metric and odd k the period. The AdMob figures are read once, just after
 * construction. A choice is applied on a zero timer: it is recorded silently in chartDatas, and
 * the panel's figure is looked up again.
 */
#include "screens/dashboard/Chart_Screen.h"

#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "api/LinkPreviousAdd.h"
#include "metrics/MetricNames.h"
#include "screens/dashboard/LineChartCard.h"
#include "shell/NamedColors.h"
#include "shell/Responsive.h"
#include "store/PersonalInformation.h"
#include "viewkit/CircularAvatarWithTitle.h"
#include "viewkit/SelectableHorizontalListView.h"
#include "viewkit/TitleWidget.h"

Chart_Screen::Chart_Screen(QWidget *parent) : KitView(parent), m_scroll(new QScrollArea(this))
{
    setObjectName(QStringLiteral("Chart_Screen"));
    // Computed once here. Its figures are read later, in the deferred step.
    m_results = DashboardResults::compute();
    // Each panel starts on earnings for today.
    for (Panel &panel : m_panels) {
        panel.metric = MetricNames::earnings;
        panel.period = MetricNames::today;
    }

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(m_scroll);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("chartContent"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(10, 0, 10, 10);
    column->setSpacing(6);

    const auto &session = PersonalInformation::instance();
    column->addWidget(
        new CircularAvatarWithTitle(LinkPreviousAdd::addThumbNail(session.thumbNail.get()), false, session.appName.get()));
    column->addWidget(new TitleWidget(QStringLiteral("CHARTS :")));

    const QList<qint64> stored = session.chartDatas.get();
    for (int n = 0; n < panelCount; ++n) {
        if (n > 0) {
            auto *gap = new QWidget;
            m_gaps.append(gap);
            column->addWidget(gap);
        }
        for (int which = 0; which < 2; ++which) {
            const int k = 2 * n + which;
            const QStringList items = which == 0 ? metricNames() : periodNames();
            // A stored index missing from chartDatas counts as 0, the first item.
            const int initial = int(stored.value(k, 0));
            auto *selector = new SelectableHorizontalListView(
                items, initial, [this, k](const QString &text, int index) { choose(k, text, index); },
                NamedColors::blueAccent());
            selector->setObjectName(QStringLiteral("chartSelector%1").arg(k));
            m_selectors[k] = selector;
            column->addWidget(selector);
        }
        m_panels[n].card = new LineChartCard(m_panels[n].model);
        m_panels[n].card->setObjectName(QStringLiteral("chartPanel%1").arg(n));
        column->addWidget(m_panels[n].card);
    }
    column->addStretch(1);
    m_scroll->setWidget(content);

    // The figures arrive after the first frame; the panels show placeholders until then.
    QPointer<Chart_Screen> self(this);
    // The guard makes the deferred step do nothing if the screen was deleted before the timer
    // fired.
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        self->m_admobInfo = self->m_results.admobInfo();
        for (int n = 0; n < panelCount; ++n)
            self->lookUpPanel(n);
    });
    restyle();
}

QStringList Chart_Screen::metricNames()
{
    return {MetricNames::earnings, MetricNames::impressions, MetricNames::showRate, MetricNames::matchedRequests,
            MetricNames::clicks};
}

QStringList Chart_Screen::periodNames()
{
    return {MetricNames::today, MetricNames::yesterday, MetricNames::last7Days, MetricNames::last28Days};
}

AdmobInfoModel Chart_Screen::lookUp(const QList<AdmobInfoModel> &figures, const QString &metric, const QString &period)
{
    for (const AdmobInfoModel &figure : figures) {
        // A figure without a period never matches. The first match wins, so any duplicate after it
        // is ignored.
        if (figure.metric == metric && figure.period && *figure.period == period)
            return figure;
    }
    return AdmobInfoModel::placeholder();
}

void Chart_Screen::choose(int selector, const QString &text, int index)
{
    QPointer<Chart_Screen> self(this);
    // The work is deferred to the event loop. Text and index are copied into the lambda so they
    // outlive the callback's arguments.
    QTimer::singleShot(0, this, [self, selector, text, index] {
        if (!self)
            return;
        // Changed in memory only: the box keeps what it had, and no listener hears of it.
        auto &stored = PersonalInformation::instance().chartDatas;
        QList<qint64> values = stored.get();
        // The stored list is padded with zeros up to the selector's slot, so an empty list and
        // selector 3 give [0, 0, 0, index].
        while (values.size() <= selector)
            values.append(0);
        values[selector] = index;
        stored.setSilently(values);
        Panel &panel = self->m_panels[selector / 2];
        if (selector % 2 == 0)
            panel.metric = text;
        else
            panel.period = text;
        self->lookUpPanel(selector / 2);
    });
}

void Chart_Screen::lookUpPanel(int n)
{
    Panel &panel = m_panels[n];
    panel.model = lookUp(m_admobInfo, panel.metric, panel.period);
    panel.card->setModel(panel.model);
}

void Chart_Screen::restyle()
{
    // Spacers exist only between panels. They are 30 pixels high on desktop and 20 otherwise.
    const int gap = Responsive::isDesktop(this) ? 30 : 20;
    for (QWidget *spacer : std::as_const(m_gaps))
        spacer->setFixedHeight(gap);
}

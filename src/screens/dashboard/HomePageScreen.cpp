/*
 * Builds the home tab as one scrolling column of widgets, filled in a fixed order by the
 * constructor. The dashboard figures are computed once there, and every later period change only
 * picks a different slice of them. The period selector's callback goes through choosePeriod, which
 * defers to showPeriod; showPeriod swaps the per-period block at a slot remembered in the column.
 * Two helpers build the task cards, and restyle adjusts the column margins to the width class.
 */
#include "screens/dashboard/HomePageScreen.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "api/LinkPreviousAdd.h"
#include "common/Console.h"
#include "controllers/publisher/AdmobOverallController.h"
#include "controllers/publisher/ApplicationListController.h"
#include "metrics/MetricNames.h"
#include "screens/dashboard/ActivityDetailsCard.h"
#include "screens/dashboard/MiniInformation.h"
#include "shell/FormResponsive.h"
#include "shell/MenuChanger.h"
#include "shell/NamedColors.h"
#include "shell/Responsive.h"
#include "shell/ScreenCatalog.h"
#include "store/PersonalInformation.h"
#include "viewkit/CircularAvatarWithTitle.h"
#include "viewkit/CustomCardTextButton.h"
#include "viewkit/LeadingWidget.h"
#include "viewkit/MainCustomCard.h"
#include "viewkit/SelectableHorizontalListView.h"
#include "viewkit/TitleWidget.h"
#include "viewkit/UrlLauncherHelper.h"

namespace {

// Runs as a coroutine whose task the "more info" button drops, so any exception from launching the
// link is caught and printed here rather than escaping.
QCoro::Task<void> openWebSite()
{
    try {
        co_await UrlLauncherHelper::launchUrlIfPossible();
    } catch (const std::exception &e) {
        Console::line(QString::fromUtf8(e.what()));
    }
}

// The order fixes the selector's indexes: index 0 is today, which matches the initial
// selectedPeriod and the 0 passed when the selector is built.
QStringList periodNames()
{
    return {MetricNames::today, MetricNames::yesterday, MetricNames::last7Days, MetricNames::last28Days};
}

} // namespace

HomePageScreen::HomePageScreen(QWidget *parent)
    : KitView(parent), selectedPeriod(MetricNames::today), m_scroll(new QScrollArea(this))
{
    setObjectName(QStringLiteral("HomePageScreen"));
    AdmobOverallController(this).overall();
    // Computed once; the period selector never recomputes these, it only reads the matching slice
    // through miniInformation().
    m_results = DashboardResults::compute();

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // A resizable widget follows the viewport's width, and with the horizontal bar off the column
    // only ever scrolls vertically.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(m_scroll);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("homeContent"));
    // Neither the content nor the viewport paints a background, so whatever lies behind the scroll
    // area shows through.
    content->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_column = new QVBoxLayout(content);
    m_column->setSpacing(6);

    const auto &session = PersonalInformation::instance();
    m_column->addWidget(ScreenCatalog::build(QStringLiteral("FreshManScreen")));
    m_column->addWidget(
        new CircularAvatarWithTitle(LinkPreviousAdd::addThumbNail(session.thumbNail.get()), false, session.appName.get()));
    m_column->addWidget(new TitleWidget(QStringLiteral("Total estimated earnings :")));
    const MainTopDataAdMetrics &top = m_results.mainTopDataMetrics;
    m_column->addWidget(
        new ActivityDetailsCard(top.todayEarnings, top.yesterdayEarnings, top.thisMonthEarnings, top.lastMonthEarnings));
    m_column->addWidget(new TitleWidget(QStringLiteral("Ads activity performance :")));
    m_periods = new SelectableHorizontalListView(
        periodNames(), 0, [this](const QString &text, int) { choosePeriod(text); }, NamedColors::blueAccent());
    m_periods->setObjectName(QStringLiteral("periodSelector"));
    m_column->addWidget(m_periods);
    // At this point the column holds six widgets (checklist, avatar, title, earnings card, title,
    // selector), so the period block goes at index 6, directly under the selector. Widgets added
    // later land after it.
    m_miniIndex = m_column->count();
    // On this first call m_mini is still null, so the block is only inserted.
    showPeriod();
    m_column->addWidget(new TitleWidget(QStringLiteral("Ad unit performance :")));
    m_column->addWidget(new LeadingWidget(QStringLiteral("By total estimated earnings")));
    m_column->addWidget(ScreenCatalog::build(QStringLiteral("AdUnitMainScreen")));
    m_column->addWidget(new TitleWidget(QStringLiteral("tasks: ")));
    m_column->addWidget(new FormResponsive({screenShotsCard(), googleAdsCard()}, {2}, {2}));
    m_column->addStretch(1);
    m_scroll->setWidget(content);
    // Applies the width-dependent margins once at construction.
    restyle();
}

void HomePageScreen::choosePeriod(const QString &period)
{
    QPointer<HomePageScreen> self(this);
    // The update waits until the selector's callback has returned. The guard skips it if the
    // screen is gone or the same period is chosen again.
    QTimer::singleShot(0, this, [self, period] {
        if (!self || self->selectedPeriod == period)
            return;
        self->selectedPeriod = period;
        self->showPeriod();
    });
}

void HomePageScreen::showPeriod()
{
    // The old block is removed from the column before the new one is inserted, so m_miniIndex
    // still names the same slot. The old block is hidden at once and deleted later from the event
    // loop.
    auto *mini = new MiniInformation(m_results.miniInformation(selectedPeriod));
    if (m_mini) {
        m_column->removeWidget(m_mini);
        m_mini->hide();
        m_mini->deleteLater();
    }
    m_mini = mini;
    m_column->insertWidget(m_miniIndex, mini);
}

QWidget *HomePageScreen::screenShotsCard()
{
    const auto &session = PersonalInformation::instance();
    auto *button = new CustomCardTextButton(
        QStringLiteral("application List"),
        [this](LoadingButton::StopAction stop) {
            QPointer<HomePageScreen> self(this);
            // On success, the application list screen opens, then the loading state stops, then
            // the menu moves to tab 3. On failure, only the loading state stops. Either way the
            // button never stays loading.
            ApplicationListController(this).getApplicationList(
                [self, stop](const Json &) {
                    // The screen may have been destroyed before the reply arrives. The push and
                    // the tab change then do nothing, but stop() still runs.
                    if (self)
                        ScreenCatalog::push(self, QStringLiteral("ApplicationList"), QStringLiteral("/ApplicationList"));
                    stop();
                    if (self) {
                        // If no MenuChanger is found for this screen, the tab is left as it is.
                        if (MenuChanger *menu = MenuChanger::of(self))
                            menu->updateTab(3);
                    }
                },
                [stop] { stop(); });
        },
        QStringLiteral("arrowForward"));
    button->setObjectName(QStringLiteral("applicationListButton"));
    MainCustomCardOptions options;
    options.title = QStringLiteral("Screen Shots");
    options.images = LinkPreviousAdd::addScreenShot(session.appScreenShots.get());
    options.texts = {QStringLiteral("about ^^") + session.appName.get() + QStringLiteral("^^ app \n screenShots & info")};
    options.actions = {button};
    options.fit = PictureView::Fit::Contain;
    return new MainCustomCard(options);
}

QWidget *HomePageScreen::googleAdsCard()
{
    auto *button = new CustomCardTextButton(
        QStringLiteral("more info"), [](LoadingButton::StopAction) { openWebSite(); }, QStringLiteral("arrowForward"),
        true, {}, {}, false);
    button->setObjectName(QStringLiteral("moreInfoButton"));
    MainCustomCardOptions options;
    options.title = QStringLiteral("googleAds : ");
    options.images = {QStringLiteral("assets/section/googleAds.jpg")};
    options.texts = {QStringLiteral("^^google ads^^ service in quillet")};
    options.actions = {button};
    return new MainCustomCard(options);
}

void HomePageScreen::restyle()
{
    // The side margins are 0 on mobile and 10 otherwise; the bottom margin is always 10.
    const int side = Responsive::isMobile(this) ? 0 : 10;
    m_column->setContentsMargins(side, 0, side, 10);
}

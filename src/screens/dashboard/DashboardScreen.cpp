/*
 * Builds the home tab as one scrolling column of cards from the session's stored values and the
 * results computed once in the constructor. The period chips and the figures card below them are
 * the only part that changes afterwards. choosePeriod defers each choice to the event loop, then
 * showPeriod swaps the card at the position recorded when the column was built. The action buttons
 * open other pages and end their own loading state through the stop callback they are given.
 * restyle only sets the column's margins.
 */
#include "screens/dashboard/DashboardScreen.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "api/BackendImageUrl.h"
#include "common/Console.h"
#include "controllers/publisher/HourlyStatisticsRefresh.h"
#include "controllers/publisher/LoadApplicationsController.h"
#include "metrics/MetricNames.h"
#include "screens/dashboard/DerivedFigures.h"
#include "screens/dashboard/EarningsOverviewCard.h"
#include "screens/dashboard/OnboardingChecklist.h"
#include "screens/dashboard/PeriodFiguresCard.h"
#include "viewkit/Markup.h"
#include "viewkit/FormResponsive.h"
#include "navigation/TabSelection.h"
#include "viewkit/NamedColors.h"
#include "viewkit/Fonts.h"
#include "viewkit/PageScroll.h"
#include "viewkit/Responsive.h"
#include "navigation/Pages.h"
#include "screens/dashboard/BreakdownLink.h"
#include "store/SessionStore.h"
#include "viewkit/AppAvatarRow.h"
#include "viewkit/CardLinkButton.h"
#include "viewkit/LeadingWidget.h"
#include "viewkit/CarouselCard.h"
#include "viewkit/FirstShowRestyle.h"
#include "viewkit/ChipStrip.h"
#include "viewkit/DataAge.h"
#include "viewkit/TitleText.h"
#include "viewkit/WebSiteLauncher.h"

namespace {

// Launching the site may throw. The exception ends here as a console line, because googleAdsCard
// starts this task without awaiting it.
QCoro::Task<void> openWebSite()
{
    try {
        co_await WebSiteLauncher::launchUrlIfPossible();
    } catch (const std::exception &e) {
        Console::line(QString::fromUtf8(e.what()));
    }
}

// The order is the chips' order. Index 0 is today, which matches the strip's starting index and
// selectedPeriod's starting value.
QStringList periodNames()
{
    return {MetricNames::today, MetricNames::yesterday, MetricNames::last7Days, MetricNames::last28Days};
}

} // namespace

QList<QFont> DashboardScreen::firstFrameFonts()
{
    return {Fonts::abeezee(18, 700), Fonts::abeezee(16, 500), Fonts::abeezee(15, 500), Fonts::abeezee(14),
            Fonts::capriola(24, 700), Fonts::capriola(26, 700), Fonts::capriola(22, 600), Fonts::abeezee(24, 500),
            Fonts::abeezee(16, 600), Fonts::abeezee(24, 200), Fonts::abeezee(15, 700), Fonts::standard(10),
            Fonts::standard(18, 700), Fonts::abeezee(19, 700), Fonts::abeezee(13, 600), Fonts::abeezee(20, 700),
            Fonts::abeezee(14, 700), Fonts::abeezee(13, 700)};
}

DashboardScreen::DashboardScreen(QWidget *parent)
    : KitView(parent), selectedPeriod(MetricNames::today), m_scroll(new PageScroll(this))
{
    setObjectName(QStringLiteral("HomePageScreen"));
    HourlyStatisticsRefresh(this).overall();
    // Results are cached per stored row list and per day. Rebuilding the tab on the same day with
    // unchanged rows gets the same results without computing them again.
    m_results = DashboardResults::compute();

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus); // no Tab stop: the window's keys scroll it
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(m_scroll);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("homeContent"));
    content->setAutoFillBackground(false);
    // With neither the content nor the viewport filling its background, the window's background
    // shows behind the cards.
    m_scroll->viewport()->setAutoFillBackground(false);
    m_column = new QVBoxLayout(content);
    m_column->setSpacing(6);
    // Before the cards go in: the scroll area shows what it is given, which lays out a full
    // column at once, at a width that is not yet the window's.
    m_scroll->setWidget(content);

    const auto &session = SessionStore::instance();
    m_column->addWidget(FirstShowRestyle::install(new OnboardingChecklist));
    m_column->addWidget(
        new AppAvatarRow(BackendImageUrl::addThumbNail(session.thumbNail.get()), false,
                         Markup::escape(session.appName.get())));
    m_column->addWidget(new DataAge);
    m_column->addWidget(actionsRow());
    m_column->addWidget(new TitleText(QStringLiteral("Total estimated earnings :")));
    const FixedWindowTotals &top = m_results.fixedWindowTotals;
    m_column->addWidget(
        new EarningsOverviewCard(top.todayEarnings, top.yesterdayEarnings, top.thisMonthEarnings, top.lastMonthEarnings));
    m_column->addWidget(new TitleText(QStringLiteral("Ads activity performance :")));
    // The callback ignores the index and passes on only the chip's text, which is one of
    // periodNames().
    m_periods = new ChipStrip(
        periodNames(), 0, [this](const QString &text, int) { choosePeriod(text); }, NamedColors::blueAccent());
    m_periods->setObjectName(QStringLiteral("periodSelector"));
    m_periods->setAccessibleName(QStringLiteral("Ads activity period"));
    m_column->addWidget(m_periods);
    // The slot for the figures card, just after the selector. It is recorded before showPeriod
    // inserts the card so that every widget added later comes after it.
    m_miniIndex = m_column->count();
    // m_mini is still null on this first call, so nothing is removed.
    showPeriod();
    m_column->addWidget(new TitleText(QStringLiteral("Ad unit performance :")));
    m_column->addWidget(new LeadingWidget(QStringLiteral("By total estimated earnings")));
    m_column->addWidget(Pages::adUnitEarnings());
    m_column->addWidget(new TitleText(QStringLiteral("tasks: ")));
    m_column->addWidget(new FormResponsive({screenShotsCard(), googleAdsCard()}, {2}, {2}));
    m_column->addStretch(1);
    // Sets the margins once now. The framework calls restyle again when the responsive state
    // changes.
    restyle();
}

void DashboardScreen::choosePeriod(const QString &period)
{
    QPointer<DashboardScreen> self(this);
    // The swap waits until the chip's own handler has returned. Choosing the period already shown
    // does nothing, so no card is rebuilt.
    QTimer::singleShot(0, this, [self, period] {
        if (!self || self->selectedPeriod == period)
            return;
        self->selectedPeriod = period;
        self->showPeriod();
    });
}

void DashboardScreen::showPeriod()
{
    // The new card is built before the old one goes. Its derived figures use forTiles, so they
    // carry no period and points without a value draw as 0.
    auto *mini = new PeriodFiguresCard(m_results.periodFigures(selectedPeriod),
                                       DerivedFigures::forPeriod(m_results.admobInfo(), selectedPeriod, true));
    if (m_mini) {
        m_column->removeWidget(m_mini);
        m_mini->hide();
        // deleteLater rather than delete, since the old card may still be in the middle of
        // handling an event when a choice arrives.
        m_mini->deleteLater();
    }
    m_mini = mini;
    // The same index each time, so the card replaces the old one's place between the selector and
    // the ad unit title.
    m_column->insertWidget(m_miniIndex, mini);
}

QWidget *DashboardScreen::actionsRow()
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("dashboardActions"));
    m_actions = new QHBoxLayout(row);
    m_actions->setContentsMargins(0, 0, 0, 0);
    m_actions->setSpacing(12);
    auto *breakdown = breakdownLink(this);
    m_actions->addWidget(breakdown);
    auto *alerts = new CardLinkButton(
        QStringLiteral("Alerts"),
        [this](LoadingButton::StopAction stop) {
            Pages::openAlerts(this);
            // Opening the page is synchronous, so the loading state ends at once.
            stop();
        },
        QStringLiteral("warning"), true, {}, {}, false);
    alerts->setObjectName(QStringLiteral("alertsButton"));
    m_actions->addWidget(alerts);
    // Further actions go before the stretch.
    m_actions->addStretch(1);
    return row;
}

QWidget *DashboardScreen::screenShotsCard()
{
    const auto &session = SessionStore::instance();
    auto *button = new CardLinkButton(
        QStringLiteral("application List"),
        [this](LoadingButton::StopAction stop) {
            QPointer<DashboardScreen> self(this);
            // The success path opens the list and moves the tab bar to Applications, both only
            // while the screen still exists. Both the success and the failure paths call stop, so
            // the button never stays loading.
            LoadApplicationsController(this).getApplicationList(
                [self, stop](const Json &) {
                    if (self)
                        Pages::openApplicationList(self);
                    stop();
                    if (self) {
                        if (TabSelection *menu = TabSelection::of(self))
                            menu->updateTab(HomeTab::Applications);
                    }
                },
                [stop] { stop(); });
        },
        QStringLiteral("arrowForward"));
    button->setObjectName(QStringLiteral("applicationListButton"));
    CarouselCardOptions options;
    options.title = QStringLiteral("Screen Shots");
    options.images = BackendImageUrl::addScreenShot(session.appScreenShots.get());
    // The app name is escaped so that its text cannot be read as markup inside the card text.
    options.texts = {QStringLiteral("about ^^") + Markup::escape(session.appName.get())
                     + QStringLiteral("^^ app \n screenShots & info")};
    options.actions = {button};
    options.fit = PictureView::Fit::Contain;
    return new CarouselCard(options);
}

QWidget *DashboardScreen::googleAdsCard()
{
    auto *button = new CardLinkButton(
        QStringLiteral("more info"), [](LoadingButton::StopAction) { openWebSite(); }, QStringLiteral("arrowForward"),
        true, {}, {}, false);
    button->setObjectName(QStringLiteral("moreInfoButton"));
    CarouselCardOptions options;
    options.title = QStringLiteral("googleAds : ");
    options.images = {QStringLiteral("assets/section/googleAds.jpg")};
    options.texts = {QStringLiteral("^^google ads^^ service in quillet")};
    options.actions = {button};
    return new CarouselCard(options);
}

void DashboardScreen::restyle()
{
    // No side margin on mobile, 10 otherwise, and always 10 at the bottom under the last card.
    const int side = Responsive::isMobile(this) ? 0 : 10;
    m_column->setContentsMargins(side, 0, side, 10);
}

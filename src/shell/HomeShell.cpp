#include "shell/HomeShell.h"

#include <QDate>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "controllers/publisher/HourlyStatisticsRefresh.h"
#include "viewkit/AfterNextFrame.h"
#include "shell/AppLayout.h"
#include "store/SessionStore.h"
#include "navigation/TabSelection.h"
#include "shell/NavigationPanel.h"
#include "viewkit/Responsive.h"
#include "navigation/Pages.h"
#include "shell/TopAppBar.h"

QString HomeShell::screenNameFor(HomeTab currentTab)
{
    switch (currentTab) {
    case HomeTab::Dashboard:
        return QStringLiteral("HomePageScreen");
    case HomeTab::Charts:
        return QStringLiteral("Chart_Screen");
    case HomeTab::Payment:
        return QStringLiteral("PaymentScreen");
    case HomeTab::Admin:
        return QStringLiteral("AdminUsersList");
    case HomeTab::Applications:
        break;
    }
    return QStringLiteral("FormsScreen");
}

HomeShell::HomeShell(QWidget *parent) : KitView(parent), m_content(new QWidget), m_row(new QHBoxLayout(m_content))
{
    setObjectName(QStringLiteral("homePage"));
    m_content->setObjectName(QStringLiteral("homeContent"));
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(10);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_layout = new AppLayout(
        m_content, [] { return new TopAppBar; }, [](Qt::Orientation axis) { return new NavigationPanel(axis); }, this);
    layout->addWidget(m_layout);
    // What the screens read when they are built: a kept one built before a change is stale.
    auto &session = SessionStore::instance();
    for (ObservableBase *value : std::initializer_list<ObservableBase *>{
             &session.personalDetails, &session.userRecord, &session.applications, &session.adminApplications,
             &session.admobData, &session.networkAdUnits, &session.admobAppInfo, &session.admobAppId,
             &session.titleImageUrl, &session.appScreenShots, &session.thumbNail, &session.appName,
             &session.totalAmount, &session.hasStatistics, &session.panels}) {
        connect(value, &ObservableBase::changed, this, &HomeShell::dropKept);
    }
    rebuild();
}

void HomeShell::dropKept()
{
    // Taken apart after the window's next frame: a big publisher's kept charts take tens of
    // milliseconds to delete, which the page opening at this moment would wait for.
    const QList<QPointer<QWidget>> dropped = m_kept.values();
    m_kept.clear();
    if (!dropped.isEmpty()) {
        AfterNextFrame::call(window(), [dropped] {
            for (const QPointer<QWidget> &screen : dropped) {
                if (screen)
                    screen->deleteLater();
            }
        });
    }
    // The screen in view keeps what it shows until it is left; then it is not kept either.
    if (m_screen)
        m_screen->setProperty("stale", true);
    if (m_income && m_income->isHidden()) {
        m_income->deleteLater();
        m_income = nullptr;
    } else if (m_income) {
        m_income->setProperty("stale", true);
    }
}

HomeTab HomeShell::currentTab() const
{
    return m_menu ? m_menu->currentTab() : HomeTab::Dashboard;
}

QWidget *HomeShell::getCurrentScreen() const
{
    switch (currentTab()) {
    case HomeTab::Dashboard:
        return Pages::dashboard();
    case HomeTab::Charts:
        return Pages::charts();
    case HomeTab::Payment:
        return Pages::payment();
    case HomeTab::Admin:
        return Pages::adminHub();
    case HomeTab::Applications:
        break;
    }
    return Pages::applications();
}

void HomeShell::attach()
{
    if (m_menu)
        return;
    m_menu = TabSelection::of(this);
    if (!m_menu)
        return;
    // A new shell is a new session: it opens on the dashboard, not on the tab the last one left.
    m_menu->updateTab(HomeTab::Dashboard);
    connect(m_menu, &TabSelection::changed, this, &HomeShell::rebuild);
}

void HomeShell::restyle()
{
    attach();
    rebuild();
}

void HomeShell::refresh()
{
    for (QPointer<QWidget> *shown : {&m_screen, &m_income}) {
        if (*shown) {
            (*shown)->hide();
            (*shown)->deleteLater();
            *shown = nullptr;
        }
    }
    rebuild();
}

void HomeShell::rebuild()
{
    // Screens are built for the window this shell is in (or is about to go into).
    const Responsive::BuildingFor building(Responsive::hostWindow(this));
    const QString name = screenNameFor(currentTab());
    const bool income = showsIncomePanel(currentTab(), Responsive::isDesktop(this));
    // Screens keep their state while the entry and the panel stay as they are, and when another
    // entry is chosen the screen waits, hidden, for a return: building it again is the longest
    // part of a switch.
    if (m_screen && name != m_screenName) {
        m_screen->hide();
        if (QPointer<QWidget> old = m_kept.take(m_screenName))
            old->deleteLater();
        if (m_screen->property("stale").toBool())
            m_screen->deleteLater();
        else
            m_kept.insert(m_screenName, m_screen);
        m_screen = nullptr;
    }
    if (m_income && (!income || name != m_screenName)) {
        m_income->hide();
        if (m_income->property("stale").toBool()) {
            m_income->deleteLater();
            m_income = nullptr;
        }
    }
    if (!m_screen) {
        m_screenName = name;
        QPointer<QWidget> kept = m_kept.take(name);
        const QDate today = QDate::currentDate();
        if (kept && kept->property("builtOn").toDate() == today) {
            m_screen = kept;
            m_screen->show();
            // As a new dashboard would: statistics older than the hour are loaded again.
            if (currentTab() == HomeTab::Dashboard)
                HourlyStatisticsRefresh(m_screen).overall();
        } else {
            // Later: a press that led here may still be running in it.
            if (kept)
                kept->deleteLater();
            m_screen = getCurrentScreen();
            m_screen->setProperty("builtOn", today);
            m_screen->setObjectName(m_screen->objectName().isEmpty() ? name : m_screen->objectName());
            m_screen->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            m_row->insertWidget(0, m_screen, 11);
        }
    }
    if (!income)
        return;
    // The panel counts the days to the pay date: one built on another day is built anew.
    const QDate today = QDate::currentDate();
    if (m_income && m_income->property("builtOn").toDate() != today) {
        m_income->hide();
        m_income->deleteLater();
        m_income = nullptr;
    }
    if (!m_income) {
        m_income = Pages::payoutCard();
        m_income->setProperty("builtOn", today);
        m_income->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        m_row->addWidget(m_income, 4);
    }
    m_income->show();
}

#include "shell/HomeShell.h"

#include <QHBoxLayout>
#include <QHash>
#include <QScrollArea>
#include <QVBoxLayout>

#include "shell/AppLayout.h"
#include "navigation/TabSelection.h"
#include "shell/NavigationPanel.h"
#include "viewkit/Responsive.h"
#include "navigation/ScreenCatalog.h"
#include "shell/TopAppBar.h"
#include "viewkit/BodyText.h"
#include "viewkit/TitleText.h"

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
    rebuild();
}

HomeTab HomeShell::currentTab() const
{
    return m_menu ? m_menu->currentTab() : HomeTab::Dashboard;
}

QWidget *HomeShell::getCurrentScreen() const
{
    const QString name = screenNameFor(currentTab());
    if (ScreenCatalog::has(name))
        return ScreenCatalog::build(name);
    return standIn(name);
}

QWidget *HomeShell::standIn(const QString &name)
{
    // Until a main screen is part of the build: its title, and on the dashboard the onboarding
    // checklist, inside the shell (not a page frame of its own).
    static const QHash<QString, QString> titles = {
        {QStringLiteral("HomePageScreen"), QStringLiteral("Dashboard")},
        {QStringLiteral("Chart_Screen"), QStringLiteral("Charts")},
        {QStringLiteral("PaymentScreen"), QStringLiteral("Payment")},
        {QStringLiteral("FormsScreen"), QStringLiteral("Applications")},
        {QStringLiteral("AdminUsersList"), QStringLiteral("Admin")},
        {QStringLiteral("StockWidget"), QStringLiteral("Income")},
    };
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("standIn_") + name);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto *column = new QWidget;
    column->setAutoFillBackground(false);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TitleText(QStringLiteral("^^") + titles.value(name, name) + QStringLiteral("^^"), true));
    if (name == QLatin1String("HomePageScreen")) {
        layout->addWidget(ScreenCatalog::build(QStringLiteral("FreshManScreen")));
    } else {
        auto *note = new BodyText(QStringLiteral("This screen is not part of this build yet."));
        note->setObjectName(QStringLiteral("standInNote"));
        layout->addWidget(note);
    }
    layout->addStretch(1);
    scroll->setWidget(column);
    column->setAutoFillBackground(false); // setWidget turned it on
    return scroll;
}

void HomeShell::attach()
{
    if (m_menu)
        return;
    m_menu = TabSelection::of(this);
    if (m_menu)
        connect(m_menu, &TabSelection::changed, this, &HomeShell::rebuild);
}

void HomeShell::restyle()
{
    attach();
    rebuild();
}

void HomeShell::rebuild()
{
    const QString name = screenNameFor(currentTab());
    const bool income = showsIncomePanel(currentTab(), Responsive::isDesktop(this));
    // Screens keep their state while the entry and the panel stay as they are.
    if (m_screen && name != m_screenName) {
        // Later: the old screen may be running the press that switched the entry.
        m_screen->hide();
        m_screen->deleteLater();
        m_screen = nullptr;
    }
    if (m_income && (!income || name != m_screenName)) {
        m_income->hide();
        m_income->deleteLater();
        m_income = nullptr;
    }
    if (!m_screen || name != m_screenName) {
        m_screenName = name;
        m_screen = getCurrentScreen();
        m_screen->setObjectName(m_screen->objectName().isEmpty() ? name : m_screen->objectName());
        m_screen->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        m_row->insertWidget(0, m_screen, 11);
    }
    if (income && !m_income) {
        const QString incomeName = QStringLiteral("StockWidget");
        m_income = ScreenCatalog::has(incomeName) ? ScreenCatalog::build(incomeName) : standIn(incomeName);
        m_income->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        m_row->addWidget(m_income, 4);
    }
}

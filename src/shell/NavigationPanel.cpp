/*
 * Builds the home shell's entry buttons in a rounded card, laid out as a scrollable column or as a
 * row. Each button is tied to a HomeTab from filteredNavigationItems. The shared TabSelection is
 * looked up lazily by attach(), because the panel may not be in the tree of views yet when it is
 * built. A click sets the tab there, and its changed signal marks the selected button through
 * select().
 */
#include "shell/NavigationPanel.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/Console.h"
#include "navigation/TabSelection.h"
#include "navigation/HomeTabs.h"
#include "viewkit/Responsive.h"
#include "controllers/session/StoredUser.h"
#include "viewkit/Styles.h"
#include "viewkit/NavigationButton.h"
#include "viewkit/RoundedBox.h"

// Keeps the order of HomeTabs::values() and drops only Admin, unless isAdmin is set.
QList<HomeTab> NavigationPanel::filteredNavigationItems(bool isAdmin)
{
    QList<HomeTab> items;
    for (HomeTab item : HomeTabs::values()) {
        if (item != HomeTab::Admin || isAdmin)
            items.append(item);
    }
    return items;
}

QString NavigationPanel::accessibleNameFor(HomeTab item)
{
    switch (item) {
    case HomeTab::Dashboard:
        return QStringLiteral("Dashboard");
    case HomeTab::Charts:
        return QStringLiteral("Charts");
    case HomeTab::Payment:
        return QStringLiteral("Payment");
    case HomeTab::Applications:
        return QStringLiteral("Applications");
    case HomeTab::Admin:
        break;
    }
    // Reached by Admin and by any value the switch does not list.
    return QStringLiteral("Admin");
}

NavigationPanel::NavigationPanel(Qt::Orientation axis, QWidget *parent)
    : KitView(parent), m_axis(axis), m_isAdmin(StoredUser::current().is_admin),
      m_items(filteredNavigationItems(m_isAdmin)), m_box(new RoundedBox)
{
    setObjectName(QStringLiteral("navigationPanel"));
    Console::line(m_isAdmin ? QStringLiteral("true") : QStringLiteral("false"));

    m_outer = new QVBoxLayout(this);
    m_outer->addWidget(m_box);
    m_box->setRadius(20);
    auto *boxLayout = new QVBoxLayout(m_box);
    boxLayout->setContentsMargins(10, 10, 10, 10);

    QBoxLayout *buttons = nullptr;
    if (axis == Qt::Vertical) {
        // Spread evenly, and scrollable when the window is short.
        auto *scroll = new QScrollArea(m_box);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setFocusPolicy(Qt::NoFocus); // Tab goes from entry to entry
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroll->viewport()->setAutoFillBackground(false);
        auto *column = new QWidget;
        column->setAutoFillBackground(false);
        buttons = new QVBoxLayout(column);
        scroll->setWidget(column);
        column->setAutoFillBackground(false); // setWidget turned it on
        boxLayout->addWidget(scroll);
        // Keeps the column wide enough for a round button even when it holds no entries.
        m_box->setMinimumWidth(80);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    } else {
        buttons = new QHBoxLayout;
        boxLayout->addLayout(buttons);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    buttons->setContentsMargins(0, 0, 0, 0);
    // A stretch before the first button and after each one spreads the buttons evenly along the
    // axis.
    buttons->addStretch(1);
    for (HomeTab item : m_items) {
        auto *button = new NavigationButton(
            [this, item] {
                // Looks up the selection on the first click, in case no restyle has found it yet.
                attach();
                if (m_menu)
                    m_menu->updateTab(item);
            },
            HomeTabs::iconName(item), false);
        // Uses the part after the first dot of HomeTabs::toString, so a value written "Type.name"
        // gives "navigation_name".
        button->setObjectName(QStringLiteral("navigation_") + HomeTabs::toString(item).section(u'.', 1));
        button->setAccessibleName(accessibleNameFor(item));
        button->setToolTip(accessibleNameFor(item));
        buttons->addWidget(button, 0, Qt::AlignCenter);
        buttons->addStretch(1);
        // m_buttons is filled in the same order as m_items, which select() relies on.
        m_buttons.append(button);
    }
    // Marks Dashboard until attach() reads the real current tab.
    select(HomeTab::Dashboard);
    restyle();
}

void NavigationPanel::attach()
{
    // Connects only once. m_menu is a QPointer, so if that TabSelection is destroyed, the next
    // call looks it up and connects again.
    if (m_menu)
        return;
    m_menu = TabSelection::of(this);
    if (!m_menu)
        return;
    connect(m_menu, &TabSelection::changed, this, &NavigationPanel::select);
    // Syncs the buttons with the tab that was already chosen before this panel attached.
    select(m_menu->currentTab());
}

void NavigationPanel::select(HomeTab tab)
{
    // Selected by the entry's own index, not its place in the panel.
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setSelected(m_items[i] == tab);
}

void NavigationPanel::restyle()
{
    // restyle runs once the panel is restyled in a tree, which is where the lookup can succeed.
    attach();
    // Gives desktop widths 30 px sides and 20 px top and bottom; other widths get 10 px all round.
    if (Responsive::isDesktop(this))
        m_outer->setContentsMargins(30, 20, 30, 20);
    else
        m_outer->setContentsMargins(10, 10, 10, 10);
    m_box->setColor(Styles::cardColor(this));
}

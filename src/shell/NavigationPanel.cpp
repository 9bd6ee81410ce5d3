#include "shell/NavigationPanel.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/Console.h"
#include "shell/MenuChanger.h"
#include "shell/NavigationItemsExtensions.h"
#include "shell/Responsive.h"
#include "shell/StoredUser.h"
#include "shell/Styles.h"
#include "viewkit/NavigationButton.h"
#include "viewkit/RoundedBox.h"

QList<NavigationItems> NavigationPanel::filteredNavigationItems(bool isAdmin)
{
    QList<NavigationItems> items;
    for (NavigationItems item : NavigationItemsExtensions::values()) {
        if (item != NavigationItems::admin || isAdmin)
            items.append(item);
    }
    return items;
}

QString NavigationPanel::accessibleNameFor(NavigationItems item)
{
    switch (item) {
    case NavigationItems::home:
        return QStringLiteral("Dashboard");
    case NavigationItems::users:
        return QStringLiteral("Charts");
    case NavigationItems::panel:
        return QStringLiteral("Payment");
    case NavigationItems::pieChart:
        return QStringLiteral("Applications");
    case NavigationItems::admin:
        break;
    }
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
        m_box->setMinimumWidth(80);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    } else {
        buttons = new QHBoxLayout;
        boxLayout->addLayout(buttons);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    for (NavigationItems item : m_items) {
        const qint64 index = qint64(item);
        auto *button = new NavigationButton(
            [this, index] {
                attach();
                if (m_menu)
                    m_menu->updateTab(index);
            },
            NavigationItemsExtensions::iconName(item), false);
        button->setObjectName(QStringLiteral("navigation_") + NavigationItemsExtensions::toString(item).section(u'.', 1));
        button->setAccessibleName(accessibleNameFor(item));
        button->setToolTip(accessibleNameFor(item));
        buttons->addWidget(button, 0, Qt::AlignCenter);
        buttons->addStretch(1);
        m_buttons.append(button);
    }
    select(0);
    restyle();
}

void NavigationPanel::attach()
{
    if (m_menu)
        return;
    m_menu = MenuChanger::of(this);
    if (!m_menu)
        return;
    connect(m_menu, &MenuChanger::changed, this, &NavigationPanel::select);
    select(m_menu->currentTab());
}

void NavigationPanel::select(qint64 tab)
{
    // Selected by the entry's own index, not its place in the panel.
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setSelected(qint64(m_items[i]) == tab);
}

void NavigationPanel::restyle()
{
    attach();
    if (Responsive::isDesktop(this))
        m_outer->setContentsMargins(30, 20, 30, 20);
    else
        m_outer->setContentsMargins(10, 10, 10, 10);
    m_box->setColor(Styles::cardColor(this));
}

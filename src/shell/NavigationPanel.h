#pragma once
// The home shell's entries as round buttons: a column beside the content on wider windows, a
// row below it on narrow ones. The admin entry shows only for administrators; the flag is taken
// when the panel is created.
#include <QList>
#include <QPointer>

#include "navigation/HomeTab.h"
#include "viewkit/KitView.h"

class TabSelection;
class NavigationButton;
class QBoxLayout;
class RoundedBox;

class NavigationPanel : public KitView
{
    Q_OBJECT
public:
    explicit NavigationPanel(Qt::Orientation axis, QWidget *parent = nullptr);

    // The entries shown, in order.
    static QList<HomeTab> filteredNavigationItems(bool isAdmin);
    static QString accessibleNameFor(HomeTab item);

    bool isAdmin() const { return m_isAdmin; }
    Qt::Orientation axis() const { return m_axis; }
    QList<NavigationButton *> buttons() const { return m_buttons; }

protected:
    void restyle() override;

private:
    Qt::Orientation m_axis;
    bool m_isAdmin;
    QList<HomeTab> m_items;
    QList<NavigationButton *> m_buttons;
    QPointer<TabSelection> m_menu;
    QBoxLayout *m_outer;
    RoundedBox *m_box;
    void select(HomeTab tab);
    void attach();
};

#pragma once
// The home shell: the top bar, the navigation panel and the main screen of the selected entry,
// with the income panel beside the dashboard on a desktop-class window. A screen left for another
// entry is kept, hidden, and shown again on return; one built from stored values that have
// changed since, or on another day, is built anew.
#include <QHash>
#include <QPointer>

#include "navigation/HomeTab.h"
#include "viewkit/KitView.h"

class AppLayout;
class TabSelection;
class QHBoxLayout;

class HomeShell : public KitView
{
    Q_OBJECT
public:
    // The name of the main screen for an entry (unknown entries: the applications), which is also
    // its object name unless the screen names itself.
    static QString screenNameFor(HomeTab currentTab);
    static bool showsIncomePanel(HomeTab currentTab, bool desktop) { return currentTab == HomeTab::Dashboard && desktop; }

    explicit HomeShell(QWidget *parent = nullptr);

    // The main screen for the selected entry, newly built.
    QWidget *getCurrentScreen() const;
    QWidget *currentScreen() const { return m_screen; }
    // The income panel, or nullptr when it takes no space (kept hidden while another entry is
    // shown or the window is narrow, as the screens are).
    QWidget *incomePanel() const { return m_income && !m_income->isHidden() ? m_income.data() : nullptr; }
    QString currentScreenName() const { return m_screenName; }
    // Builds the shown screen and panel again from the stored values, on the same entry.
    void refresh();

protected:
    void restyle() override;

private:
    QPointer<TabSelection> m_menu;
    AppLayout *m_layout;
    QWidget *m_content;
    QHBoxLayout *m_row;
    QPointer<QWidget> m_screen;
    QHash<QString, QPointer<QWidget>> m_kept; // hidden screens by name
    QPointer<QWidget> m_income;
    QString m_screenName;
    void attach();
    void rebuild();
    void dropKept();
    HomeTab currentTab() const;
};

#pragma once
// The selected home-shell entry, shared by the whole tree of views.
#include <QObject>

#include "navigation/HomeTab.h"

class QWidget;

class TabSelection : public QObject
{
    Q_OBJECT
public:
    explicit TabSelection(QObject *parent = nullptr) : QObject(parent) {}

    HomeTab currentTab() const { return m_currentTab; }
    // Sets the entry and notifies, also when it is unchanged.
    void updateTab(HomeTab value);

    // The instance of the tree that holds widget (nullptr outside such a tree).
    static TabSelection *of(const QWidget *widget);

Q_SIGNALS:
    void changed(HomeTab currentTab);

private:
    HomeTab m_currentTab = HomeTab::Dashboard;
};

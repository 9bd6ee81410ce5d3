#pragma once
// The selected home-shell entry, shared by the whole tree of views.
#include <QObject>

class QWidget;

class MenuChanger : public QObject
{
    Q_OBJECT
public:
    explicit MenuChanger(QObject *parent = nullptr) : QObject(parent) {}

    qint64 currentTab() const { return m_currentTab; }
    // Sets the entry and notifies, also when it is unchanged.
    void updateTab(qint64 value);

    // The instance of the tree that holds widget (nullptr outside such a tree).
    static MenuChanger *of(const QWidget *widget);

Q_SIGNALS:
    void changed(qint64 currentTab);

private:
    qint64 m_currentTab = 0;
};

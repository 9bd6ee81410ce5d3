#pragma once
// The top of the tree of views: creates the one MenuChanger (tab 0) and disposes of it with the tree.
#include <QWidget>

class MenuChanger;

class MenuChangerScope : public QWidget
{
    Q_OBJECT
public:
    explicit MenuChangerScope(QWidget *child, QWidget *parent = nullptr);
    MenuChanger *menuChanger() const { return m_menuChanger; }

private:
    MenuChanger *m_menuChanger;
};

#pragma once
// The top of the tree of views: creates the one TabSelection (tab 0) and disposes of it with the tree.
#include <QWidget>

class TabSelection;

class TabSelectionScope : public QWidget
{
    Q_OBJECT
public:
    explicit TabSelectionScope(QWidget *child, QWidget *parent = nullptr);
    TabSelection *tabSelection() const { return m_tabSelection; }

private:
    TabSelection *m_tabSelection;
};

#pragma once
// The frame of the home shell: on a mobile window a column of top bar, content (padded 10)
// and a horizontal navigation panel; otherwise the vertical panel on the left and a column of
// top bar and content (padded 10 right, 20 bottom) taking the rest.
#include <QPointer>
#include <functional>

#include "viewkit/KitView.h"

class AppLayout : public KitView
{
    Q_OBJECT
public:
    using TopBarBuilder = std::function<QWidget *()>;
    using NavigationBuilder = std::function<QWidget *(Qt::Orientation)>;

    explicit AppLayout(QWidget *child, TopBarBuilder topBar = {}, NavigationBuilder navigationPanel = {},
                       QWidget *parent = nullptr);

    bool isMobileLayout() const { return m_mobile; }
    QWidget *child() const { return m_child; }

protected:
    void restyle() override;

private:
    QPointer<QWidget> m_child;
    TopBarBuilder m_topBar;
    NavigationBuilder m_navigation;
    QWidget *m_frame = nullptr;
    bool m_mobile = false;
    bool m_built = false;
    void rebuild(bool mobile);
};

/*
 * Places the child widget together with a top bar and a navigation panel built by the supplied
 * builders, choosing the arrangement from Responsive::isMobile. restyle rebuilds only when that
 * answer changes, or before the first build. Each rebuild deletes the old frame along with its bar
 * and panel, and calls both builders anew. The child is kept across rebuilds by being reparented
 * to this layout first.
 */
#include "shell/AppLayout.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "viewkit/Responsive.h"

AppLayout::AppLayout(QWidget *child, TopBarBuilder topBar, NavigationBuilder navigationPanel, QWidget *parent)
    : KitView(parent), m_child(child), m_topBar(std::move(topBar)), m_navigation(std::move(navigationPanel))
{
    setObjectName(QStringLiteral("appLayout"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // m_child is a QPointer, so a child deleted elsewhere becomes null and every later check skips
    // it.
    if (m_child)
        m_child->setParent(this);
    rebuild(Responsive::isMobile(this));
}

void AppLayout::restyle()
{
    const bool mobile = Responsive::isMobile(this);
    if (!m_built || mobile != m_mobile)
        rebuild(mobile);
}

void AppLayout::rebuild(bool mobile)
{
    m_built = true;
    m_mobile = mobile;
    // The child must leave m_frame before the frame is deleted; otherwise it would be destroyed
    // with it as a descendant.
    if (m_child)
        m_child->setParent(this);
    delete m_frame;
    m_frame = new QWidget(this);
    layout()->addWidget(m_frame);

    QWidget *bar = m_topBar ? m_topBar() : nullptr;
    // The panel is horizontal along the bottom on mobile and vertical at the left otherwise. A
    // null builder simply leaves that part out.
    QWidget *panel = m_navigation ? m_navigation(mobile ? Qt::Horizontal : Qt::Vertical) : nullptr;
    if (mobile) {
        auto *column = new QVBoxLayout(m_frame);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        if (bar)
            column->addWidget(bar);
        auto *padded = new QVBoxLayout;
        padded->setContentsMargins(10, 10, 10, 10);
        if (m_child)
            padded->addWidget(m_child);
        column->addLayout(padded, 1);
        if (panel)
            column->addWidget(panel);
    } else {
        auto *row = new QHBoxLayout(m_frame);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        if (panel)
            row->addWidget(panel);
        auto *column = new QVBoxLayout;
        column->setContentsMargins(0, 0, 10, 20);
        column->setSpacing(0);
        if (bar)
            column->addWidget(bar);
        if (m_child)
            column->addWidget(m_child, 1);
        // Stretch 5 against the panel's 0 gives the content column all spare width.
        row->addLayout(column, 5);
    }
    // setParent hides a widget, so the child is shown again after every rebuild.
    if (m_child)
        m_child->show();
}

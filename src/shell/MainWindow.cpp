#include "shell/MainWindow.h"

#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/MenuChangerScope.h"
#include "shell/MyApp.h"
#include "shell/Responsive.h"
#include "viewkit/BannerHost.h"
#include "viewkit/KitView.h"

MainWindow::MainWindow(std::optional<PageRoute> home, QWidget *parent)
    : QWidget(parent), m_root(new MyApp(std::move(home))), m_banners(new BannerHost(this))
{
    setObjectName(QStringLiteral("mainWindow"));
    // Without a title the platform would show the program's file name.
    setWindowTitle(QStringLiteral("Quillet"));
    setMinimumSize(minimumWidth, minimumHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new MenuChangerScope(m_root, this));
}

void MainWindow::prepare(std::function<void()> ready)
{
    QTimer::singleShot(0, this, [this, ready = std::move(ready)] {
        Qt::WindowStates states = windowState();
        states &= ~(Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized);
        setWindowState(states);
        setMinimumSize(minimumWidth, minimumHeight);
        // Transparent where the platform composes windows; the root paints its own background.
        setAttribute(Qt::WA_TranslucentBackground);
        if (ready)
            ready();
    });
}

void MainWindow::showAndActivate()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const WidthClass now = Responsive::widthClassFor(event->size().width());
    if (m_widthClass != now) {
        m_widthClass = now;
        KitView::restyleTree(this);
    }
}

#include "shell/MainWindow.h"

#include <QCoreApplication>
#include <QIcon>
#include <QPixmap>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "common/Console.h"
#include "common/StartupTrace.h"
#include "navigation/TabSelectionScope.h"
#include "shell/KeyboardShortcuts.h"
#include "shell/RootView.h"
#include "navigation/Navigator.h"
#include "viewkit/Responsive.h"
#include "store/SessionStore.h"
#include "viewkit/PictureView.h"
#include "viewkit/BannerHost.h"
#include "viewkit/KitView.h"

MainWindow::MainWindow(std::optional<PageRoute> home, QWidget *parent)
    : QWidget(parent), m_root(new RootView(std::move(home))), m_banners(new BannerHost(this))
{
    setObjectName(QStringLiteral("mainWindow"));
    // Without a title the platform would show the program's file name.
    setWindowTitle(QStringLiteral("Quillet"));
    setMinimumSize(minimumWidth, minimumHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TabSelectionScope(m_root, this));
    KeyboardShortcuts::install(this);

    const QString probe = qEnvironmentVariable(startupProbeVariable);
    if (!probe.isEmpty()) {
        m_probeRoutes = probe.split(QLatin1Char(','), Qt::SkipEmptyParts);
        installEventFilter(this);
    }
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // An update request of the window paints and flushes every dirty widget: once it has run
    // with the probed page on top, that page's first frame is out.
    if (watched == this && event->type() == QEvent::UpdateRequest && !m_probeFired && isVisible()) {
        const QString route = m_root->navigator()->currentSettings().name;
        if (m_probeRoutes.contains(route)) {
            m_probeFired = true;
            QMetaObject::invokeMethod(
                this,
                [route] {
                    StartupTrace::mark("first frame out");
                    Console::line(QStringLiteral("startup-probe: first frame of ") + route);
                    QCoreApplication::exit(0);
                },
                Qt::QueuedConnection);
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool MainWindow::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // Work the first frame need not wait for: the icon (only for the task bar and the title bar)
    // and the secrets a start without a stored user left unread.
    if (event->type() == QEvent::UpdateRequest && !m_firstFrameOut && isVisible()) {
        m_firstFrameOut = true;
        QTimer::singleShot(0, this, [this] {
            // Decoded as the PNG it is: an icon left to find the format loads every image plugin
            // (and their libraries) to ask each whether it knows the bytes.
            setWindowIcon(QIcon(QPixmap::fromImage(PictureView::decodeAsset(QStringLiteral("assets/logo/logo.png")))));
            SessionStore::instance().startDeferredSecrets();
        });
    }
    return handled;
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

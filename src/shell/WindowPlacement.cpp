/*
 * Places a window before it is shown where a per-user INI store says it was left, and writes its
 * place back when it closes or the application is about to quit. keep runs restore, which picks
 * the screen under the saved position and fits the saved geometry into that screen's available
 * area, then hooks a close filter and the quit signal to save. Each read or write opens its own
 * QSettings, so no settings object outlives a call.
 */
#include "shell/WindowPlacement.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <memory>

namespace {

// Per user, apart from the settings file the user edits: ~/.config/quillet/window.ini on Linux.
std::unique_ptr<QSettings> placementSettings()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("quillet"),
                                       QStringLiteral("window"));
}

const QString sizeKey = QStringLiteral("window/size");
const QString positionKey = QStringLiteral("window/position");
const QString maximisedKey = QStringLiteral("window/maximised");

// Caps each side at the available area, then raises it to the minimum, so the minimum wins: 1280 ×
// 800 in a 1000 × 700 area with minimum 1100 × 400 gives 1100 × 700.
QSize boundedSize(QSize size, const QRect &available, const QSize &minimum)
{
    size = size.boundedTo(available.size());
    return size.expandedTo(minimum);
}

// Saves the place of the window it watches each time that window closes.
class CloseWatch : public QObject
{
public:
    using Save = void (*)(const QWidget *);
    CloseWatch(QWidget *window, Save save) : QObject(window), m_save(save) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the window the filter is parented to is saved, and the event is passed on, so the
        // close itself goes ahead.
        if (event->type() == QEvent::Close && watched == parent())
            m_save(static_cast<QWidget *>(watched));
        return QObject::eventFilter(watched, event);
    }

private:
    Save m_save;
};

} // namespace

QRect WindowPlacement::firstGeometry(const QRect &available, const QSize &minimum)
{
    QRect placed(QPoint(), boundedSize(preferredSize, available, minimum));
    placed.moveCenter(available.center());
    return placed;
}

QRect WindowPlacement::fittedGeometry(const Saved &saved, const QRect &available, const QSize &minimum)
{
    if (!saved.size.isValid() || saved.size.isEmpty())
        return firstGeometry(available, minimum);
    QRect placed(saved.position, boundedSize(saved.size, available, minimum));
    // Back onto the available area (the screen it was on may be gone or smaller now).
    if (placed.right() > available.right())
        placed.moveRight(available.right());
    if (placed.bottom() > available.bottom())
        placed.moveBottom(available.bottom());
    // Left and top are checked after right and bottom, so a window larger than the area keeps its
    // top-left corner on it: 1100 wide at x 50 in 0..999 moves right to end at 999, then left to x
    // 0.
    if (placed.left() < available.left())
        placed.moveLeft(available.left());
    if (placed.top() < available.top())
        placed.moveTop(available.top());
    return placed;
}

std::optional<WindowPlacement::Saved> WindowPlacement::read(QSettings &settings)
{
    const QSize size = settings.value(sizeKey).toSize();
    // A missing key converts to an invalid size, so nothing saved is reported; a missing position
    // or flag reads as (0, 0) and false.
    if (!size.isValid() || size.isEmpty())
        return std::nullopt;
    return Saved{size, settings.value(positionKey).toPoint(), settings.value(maximisedKey).toBool()};
}

void WindowPlacement::write(QSettings &settings, const QWidget *window)
{
    const bool maximised = window->isMaximized() || window->isFullScreen();
    // A maximised window keeps the place it goes back to when it is restored.
    const QRect normal = maximised && window->normalGeometry().isValid() ? window->normalGeometry() : window->geometry();
    settings.setValue(sizeKey, normal.size());
    settings.setValue(positionKey, normal.topLeft());
    settings.setValue(maximisedKey, maximised);
}

void WindowPlacement::keep(QWidget *window)
{
    restore(window);
    // The filter is a child of the window and dies with it; the quit hook also covers runs that
    // end without the window getting a close event.
    window->installEventFilter(new CloseWatch(window, &WindowPlacement::save));
    QPointer<QWidget> watched(window);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, window, [watched] {
        if (watched)
            save(watched);
    });
}

void WindowPlacement::restore(QWidget *window)
{
    const std::optional<Saved> saved = read(*placementSettings());
    // A position on no current screen gives null here, and the window's own screen or else the
    // primary one is used.
    QScreen *screen = saved ? QGuiApplication::screenAt(saved->position) : nullptr;
    if (!screen)
        screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(), preferredSize);
    const QRect placed = saved ? fittedGeometry(*saved, available, window->minimumSize())
                               : firstGeometry(available, window->minimumSize());
    window->resize(placed.size());
    window->move(placed.topLeft());
    if (saved && saved->maximised)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void WindowPlacement::save(const QWidget *window)
{
    write(*placementSettings(), window);
}

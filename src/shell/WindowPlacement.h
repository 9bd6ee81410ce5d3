#pragma once
// Where the window opens: where the user left it (size, position, maximised), kept per user
// between runs; the first time about 1280 × 800, centred. Never larger than the screen's
// available area, and never out of it.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QSettings;
class QWidget;

class WindowPlacement
{
public:
    static constexpr QSize preferredSize{1280, 800};

    struct Saved
    {
        QSize size;
        QPoint position;
        bool maximised = false;
    };

    // The first window: the preferred size within available (but at least minimum), centred.
    static QRect firstGeometry(const QRect &available, const QSize &minimum);
    // A saved place fitted into available: the size cut to it, the window moved back onto it.
    static QRect fittedGeometry(const Saved &saved, const QRect &available, const QSize &minimum);

    static std::optional<Saved> read(QSettings &settings);
    static void write(QSettings &settings, const QWidget *window);

    // Places window (not yet shown) where it was left, or at its first geometry; remembers where
    // it is whenever it closes and when the program ends.
    static void keep(QWidget *window);

private:
    static void restore(QWidget *window);
    static void save(const QWidget *window);
};

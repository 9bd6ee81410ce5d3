/*
 * Writes PNG screenshots of a window at several widths in both light and dark themes, but only
 * when QUILLET_GRAB_DIR names an output directory. The theme that was active beforehand is applied
 * again at the end.
 */
#pragma once
// Saves pictures of a window when QUILLET_GRAB_DIR is set (never by default), in both themes.
#include <QDir>
#include <QImage>
#include <QTest>
#include <QWidget>

#include "viewkit/Styles.h"
#include "viewkit/KitView.h"

inline bool grabbing()
{
    return !qEnvironmentVariableIsEmpty("QUILLET_GRAB_DIR");
}

// name-<width>-<light|dark>.png for each width; the theme is restored afterwards.
inline void grabShots(QWidget *window, const QString &name, QList<int> widths = {600, 900, 1280}, int height = 900)
{
    if (!grabbing())
        return;
    const QString dir = qEnvironmentVariable("QUILLET_GRAB_DIR");
    QDir().mkpath(dir);
    // Saved so that taking pictures leaves the rest of the test run in the theme it had before.
    const bool wasDark = Styles::appliedThemeIsDark();
    for (bool dark : {false, true}) {
        Styles::applyTheme(dark);
        for (int width : widths) {
            window->resize(width, height);
            KitView::restyleTree(window);
            QTest::qWait(60);
            // The image is first filled with the scaffold colour, so any part the window does not
            // paint gets the theme background instead of staying transparent.
            QImage picture(window->size(), QImage::Format_ARGB32);
            picture.fill(Styles::scaffoldBackgroundColor(window));
            window->render(&picture);
            picture.save(QStringLiteral("%1/%2-%3-%4.png")
                                    .arg(dir, name)
                                    .arg(width)
                                    .arg(dark ? QStringLiteral("dark") : QStringLiteral("light")));
        }
    }
    Styles::applyTheme(wasDark);
}

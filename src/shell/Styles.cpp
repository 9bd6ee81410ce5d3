/*
 * Builds the light and dark palettes and the scroll bar style sheets, applies one of them to the
 * whole application, and answers colour questions for single widgets. `applyTheme` records the
 * chosen mode in a file-level flag before it does anything else, so `appliedThemeIsDark` and
 * `isDark(nullptr)` report that mode even when no QApplication exists. `isDark` on a real widget
 * reads that widget's own Window colour instead, so a widget with an overridden palette gets its
 * own answer. Every per-widget colour getter below branches on `isDark`.
 */
#include "shell/Styles.h"

#include <QApplication>
#include <QWidget>

#include "viewkit/TransientScrollBars.h"

namespace {

// Starts as dark, so before any call to `applyTheme` the answers given without a widget assume the
// dark theme.
bool appliedDark = true;

// Fills all three colour groups the same way from six roles, then dims the text roles of the
// Disabled group only. The dimming must come after the loop, because the loop would overwrite
// those values if they were set first.
QPalette makePalette(QColor primary, QColor onPrimary, QColor surface, QColor onSurface,
                     QColor scaffold, QColor error)
{
    QPalette p;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, scaffold);
        p.setColor(group, QPalette::WindowText, onSurface);
        p.setColor(group, QPalette::Base, surface);
        p.setColor(group, QPalette::AlternateBase, scaffold);
        p.setColor(group, QPalette::Text, onSurface);
        p.setColor(group, QPalette::Button, surface);
        p.setColor(group, QPalette::ButtonText, onSurface);
        p.setColor(group, QPalette::Highlight, primary);
        p.setColor(group, QPalette::HighlightedText, onPrimary);
        p.setColor(group, QPalette::ToolTipBase, surface);
        p.setColor(group, QPalette::ToolTipText, onSurface);
        p.setColor(group, QPalette::Link, primary);
        p.setColor(group, QPalette::BrightText, error);
        // Placeholder text is the on-surface colour at half alpha; on the light palette that is
        // black at 0.5 opacity.
        QColor placeholder = onSurface;
        placeholder.setAlphaF(0.5);
        p.setColor(group, QPalette::PlaceholderText, placeholder);
    }
    // Disabled text keeps the on-surface hue at 0.38 alpha, so it fades against whatever surface
    // lies under it.
    QColor disabled = onSurface;
    disabled.setAlphaF(0.38);
    p.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
    p.setColor(QPalette::Disabled, QPalette::Text, disabled);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
    return p;
}

} // namespace

QPalette Styles::lightTheme()
{
    return makePalette(QColor::fromRgba(0xFF52BEFF), Qt::white, Qt::white, Qt::black,
                       QColor::fromRgba(lightScaffoldBackgroundColor), QColor::fromRgba(0xFFB00020));
}

QPalette Styles::darkTheme()
{
    return makePalette(QColor::fromRgba(0xFF4093D2), Qt::black, QColor::fromRgba(0xFF121212), Qt::white,
                       QColor::fromRgba(darkScaffoldBackgroundColor), QColor::fromRgba(0xFFCF6679));
}

QString Styles::scrollbarTheme()
{
    return scrollbarSheet(QStringLiteral("#DBB342"));
}

QString Styles::scrollbarSheet(const QString &thumb)
{
    return QStringLiteral(
               "QScrollBar:vertical { background: transparent; width: 10px; margin: 0; }"
               "QScrollBar:horizontal { background: transparent; height: 10px; margin: 0; }"
               // The thumb shows only while scrolling (TransientScrollBars sets the property).
               "QScrollBar::handle { background: transparent; border-radius: 4px; margin: 1px; }"
               "QScrollBar[scrolling=\"true\"]::handle { background: %1; }"
               "QScrollBar::handle:vertical { min-height: 24px; }"
               "QScrollBar::handle:horizontal { min-width: 24px; }"
               "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
               "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }")
        .arg(thumb);
}

void Styles::applyTheme(bool dark)
{
    appliedDark = dark;
    // If the core instance is not a QApplication, or none exists, `qobject_cast` yields null and
    // only the flag above is recorded.
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app)
        return;
    // Installs the helper that sets the scrolling property the handle rule depends on. Without it,
    // every thumb would stay transparent.
    TransientScrollBars::install();
    QApplication::setPalette(dark ? darkTheme() : lightTheme());
    // The light theme keeps a plain grey thumb, shown the same way.
    app->setStyleSheet(dark ? scrollbarTheme() : scrollbarSheet(QStringLiteral("rgba(80, 79, 79, 150)")));
}

bool Styles::appliedThemeIsDark()
{
    return appliedDark;
}

bool Styles::isDark(const QWidget *widget)
{
    if (!widget)
        return appliedDark;
    // Lightness runs from 0 to 255, so a Window colour below the midpoint counts as dark: black
    // (0) is dark and white (255) is light.
    return widget->palette().color(QPalette::Window).lightness() < 128;
}

QColor Styles::titleWidetColor(const QWidget *widget)
{
    return isDark(widget) ? QColor::fromRgba(0xFFEEEEEE) : QColor::fromRgba(0xFF757575);
}

QColor Styles::cardColor(const QWidget *widget)
{
    return isDark(widget) ? QColor::fromRgba(0xFF292929) : QColor::fromRgba(0xFFFFFFFF);
}

QColor Styles::lightDarkGreyColor(const QWidget *widget)
{
    return isDark(widget) ? QColor::fromRgba(0xFFE5E5E5) : QColor::fromRgba(0xFF504F4F);
}

QColor Styles::scaffoldBackgroundColor(const QWidget *widget)
{
    return QColor::fromRgba(isDark(widget) ? darkScaffoldBackgroundColor : lightScaffoldBackgroundColor);
}

QColor Styles::primaryColor(const QWidget *widget)
{
    return isDark(widget) ? QColor::fromRgba(0xFF4093D2) : QColor::fromRgba(0xFF52BEFF);
}

QColor Styles::onSurfaceColor(const QWidget *widget)
{
    return isDark(widget) ? Qt::white : Qt::black;
}

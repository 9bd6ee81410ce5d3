/*
 * Holds the application's two palettes and the colours that depend on the theme. applyTheme
 * records the chosen theme and counts the call; only in a QApplication does it then install the
 * scroll bar style and transient bars, set the thumb colour and palette, and push the palette
 * change to every top-level window. The per-widget colour helpers go through isDark, which reads
 * the widget's own palette, so they follow whatever palette has reached that widget. For nullptr
 * they fall back to the last theme applied.
 */
#include "viewkit/Styles.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "viewkit/ScrollBarStyle.h"
#include "viewkit/TransientScrollBars.h"

namespace {

// Until applyTheme first runs, isDark(nullptr) and appliedThemeIsDark report dark.
bool appliedDark = true;
// Counts every call to applyTheme, including one that repeats the current theme.
quint64 installedThemes = 0;

QPalette makePalette(QColor primary, QColor onPrimary, QColor surface, QColor onSurface,
                     QColor scaffold, QColor error)
{
    QPalette p;
    // All three groups get the same colours; the disabled text roles are overridden after the
    // loop.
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
        QColor placeholder = onSurface;
        // Placeholder text is the surface's text colour at half opacity; disabled text below uses
        // 38%.
        placeholder.setAlphaF(0.5);
        p.setColor(group, QPalette::PlaceholderText, placeholder);
    }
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

QColor Styles::scrollbarTheme()
{
    return QColor::fromRgba(0xFFDBB342);
}

QColor Styles::defaultScrollbarThumb()
{
    return QColor(80, 79, 79, 150);
}

void Styles::applyTheme(bool dark)
{
    appliedDark = dark;
    // The count rises before the QApplication check, so the generation advances even when nothing
    // is installed.
    ++installedThemes;
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    ScrollBarStyle::install();
    TransientScrollBars::install();
    ScrollBarStyle::setThumbColor(dark ? scrollbarTheme() : defaultScrollbarThumb());
    // The thumb colour is set before the palette: the dark theme gets its own thumb, the light
    // theme the grey one.
    QApplication::setPalette(dark ? darkTheme() : lightTheme());
    // Qt tells top-level windows later than the widgets inside them, which meanwhile resolve
    // against their window's old palette: every window takes the new one now.
    QEvent changed(QEvent::ApplicationPaletteChange);
    for (QWidget *top : QApplication::topLevelWidgets())
        QCoreApplication::sendEvent(top, &changed);
}

quint64 Styles::themeGeneration()
{
    return installedThemes;
}

bool Styles::appliedThemeIsDark()
{
    return appliedDark;
}

bool Styles::isDark(const QWidget *widget)
{
    if (!widget)
        return appliedDark;
    // Lightness runs from 0 to 255, and a window colour below the middle counts as dark: lightness
    // 127 is dark, 128 light.
    return widget->palette().color(QPalette::Window).lightness() < 128;
}

QColor Styles::titleWidetColor(const QWidget *widget)
{
    // This helper and the ones after it pick between two fixed colours according to isDark for the
    // same widget.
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

QColor Styles::bodyTextColor(const QWidget *widget)
{
    return QColor::fromRgba(isDark(widget) ? 0xFFBDBDBD : 0xFF616161);
}

QColor Styles::positiveTextColor(const QWidget *widget)
{
    return QColor::fromRgba(isDark(widget) ? 0xFF4CAF50 : 0xFF2E7D32);
}

QColor Styles::warningTextColor(const QWidget *widget)
{
    return QColor::fromRgba(isDark(widget) ? 0xFFFF9800 : 0xFFB23C00);
}

QColor Styles::dangerTextColor(const QWidget *widget)
{
    return QColor::fromRgba(isDark(widget) ? 0xFFEF9A9A : 0xFFC62828);
}

QColor Styles::linkTextColor(const QWidget *widget)
{
    return QColor::fromRgba(isDark(widget) ? 0xFF82B1FF : 0xFF1565C0);
}

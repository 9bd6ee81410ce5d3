#pragma once
// The two themes and the colours that depend on the theme in force at a widget.
#include <QColor>
#include <QPalette>
#include <QString>

class QWidget;

class Styles
{
public:
    static constexpr QRgb lightScaffoldBackgroundColor = 0xFFE0EFFF;
    static constexpr QRgb darkScaffoldBackgroundColor = 0xFF212121;

    static QPalette lightTheme();
    static QPalette darkTheme();
    // Thumb colour of the dark theme's scroll bars: yellow in every state (shown only while scrolling).
    static QColor scrollbarTheme();
    // The light theme's thumb: a plain grey, shown the same way.
    static QColor defaultScrollbarThumb();

    // Installs a theme on the whole application (every open widget restyles).
    static void applyTheme(bool dark);
    static bool appliedThemeIsDark();
    // Counts the themes installed: a view styled under an older count shows the old look.
    static quint64 themeGeneration();

    // True when the theme in force at the widget is dark (nullptr: the application's theme).
    static bool isDark(const QWidget *widget);

    static QColor titleWidetColor(const QWidget *widget);
    static QColor cardColor(const QWidget *widget);
    static QColor lightDarkGreyColor(const QWidget *widget);
    static QColor lightLightWhiteColor() { return QColor::fromRgba(0xFFF2F6FE); }
    static QColor scaffoldBackgroundColor(const QWidget *widget);
    static QColor primaryColor(const QWidget *widget);
    static QColor onSurfaceColor(const QWidget *widget);

    // Texts that stay readable (4.5 : 1) on the theme's page and cards.
    static QColor bodyTextColor(const QWidget *widget);
    static QColor positiveTextColor(const QWidget *widget); // a rise
    static QColor warningTextColor(const QWidget *widget);  // a field's complaint, a fall
    static QColor dangerTextColor(const QWidget *widget);   // what cannot be taken back
    static QColor linkTextColor(const QWidget *widget);
    // Icons and outlines on light badges and in the white fields (3 : 1 there).
    static QColor quietIconColor() { return QColor::fromRgba(0xFF616161); }
};

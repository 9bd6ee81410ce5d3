/*
 * Fixed material-palette colours returned as QColor from QRgb values in 0xAARRGGBB order. Each
 * call builds a new value, and nothing reads theme or widget state, so the colours are the same in
 * light and dark themes. Only black26 has a top (alpha) byte below 0xFF, which makes it partly
 * transparent; all the others are opaque.
 */
#pragma once
// The fixed colours the screens and banners name (material shades).
#include <QColor>

class NamedColors
{
public:
    static QColor green() { return QColor::fromRgba(0xFF4CAF50); }
    static QColor red() { return QColor::fromRgba(0xFFF44336); }
    static QColor blue() { return QColor::fromRgba(0xFF2196F3); }
    static QColor blue900() { return QColor::fromRgba(0xFF0D47A1); }
    static QColor blueAccent() { return QColor::fromRgba(0xFF448AFF); }
    static QColor orange() { return QColor::fromRgba(0xFFFF9800); }
    static QColor orange200() { return QColor::fromRgba(0xFFFFCC80); }
    static QColor orange700() { return QColor::fromRgba(0xFFF57C00); }
    static QColor orange800() { return QColor::fromRgba(0xFFEF6C00); }
    static QColor orange900() { return QColor::fromRgba(0xFFE65100); }
    static QColor deepOrange() { return QColor::fromRgba(0xFFFF5722); }
    static QColor yellow() { return QColor::fromRgba(0xFFFFEB3B); }
    static QColor grey() { return QColor::fromRgba(0xFF9E9E9E); }
    static QColor grey300() { return QColor::fromRgba(0xFFE0E0E0); }
    static QColor grey400() { return QColor::fromRgba(0xFFBDBDBD); }
    static QColor grey600() { return QColor::fromRgba(0xFF757575); }
    static QColor grey700() { return QColor::fromRgba(0xFF616161); }
    static QColor black26() { return QColor::fromRgba(0x42000000); }
};

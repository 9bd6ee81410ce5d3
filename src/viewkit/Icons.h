#pragma once
// The program's line icons (embedded SVG), tinted on demand.
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class Icons
{
public:
    // name: a file of assets/icons without ".svg" (house, barChart, money, list, admin, success,
    // warning, copy, close, eye, eyeOff, paste, checkCircle, back, brokenImage, plus, ...).
    static QPixmap pixmap(const QString &name, const QColor &color, int size, qreal devicePixelRatio = 2.0);
    static QIcon icon(const QString &name, const QColor &color);
};

#pragma once
// The ring around the control that has the keyboard focus, the same on painted controls and on
// style-sheet ones: a line in the theme's ring colour with a thin line of the opposite lightness
// inside it, so that it stands out on the page, on cards and on coloured buttons alike.
#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

class FocusRing
{
public:
    static constexpr qreal width = 2.0;

    static QColor color(const QWidget *widget);
    static QColor innerColor(const QWidget *widget);
    // Paints the ring just inside area, with the given corner radius.
    static void paint(QPainter &painter, const QRectF &area, qreal radius, const QWidget *widget);
    // Paints the ring as an ellipse just inside area.
    static void paintRound(QPainter &painter, const QRectF &area, const QWidget *widget);
    // A style sheet rule that rings selector (such as "QToolButton") while it has the focus.
    static QString styleSheetRule(const QString &selector, const QWidget *widget, int radius);
};

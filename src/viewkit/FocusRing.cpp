/*
 * Static painting helpers shared by painted and style-sheet controls. Both colours depend on
 * Styles::isDark for the widget given. paint and paintRound both draw the outer line at width,
 * inset by half a width, and then a 1 px line of the inner colour 0.75 width further in.
 */
#include "viewkit/FocusRing.h"

#include <QPainter>
#include <QPainterPath>

#include "viewkit/Styles.h"

QColor FocusRing::color(const QWidget *widget)
{
    return QColor::fromRgba(Styles::isDark(widget) ? 0xFFFFD54F : 0xFF0D47A1);
}

QColor FocusRing::innerColor(const QWidget *widget)
{
    return Styles::isDark(widget) ? QColor::fromRgba(0xFF212121) : QColor(Qt::white);
}

void FocusRing::paint(QPainter &painter, const QRectF &area, qreal radius, const QWidget *widget)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on the path, so insetting by half its width keeps the whole stroke inside
    // area.
    const QRectF outer = area.adjusted(width / 2, width / 2, -width / 2, -width / 2);
    // Limited to half the shorter side of the inset rectangle. Example: area 106×36 gives outer
    // 104×34 and radius 18 → 17.
    const qreal r = qMin(radius, qMin(outer.width(), outer.height()) / 2);
    painter.setPen(QPen(color(widget), width));
    painter.drawRoundedRect(outer, r, r);
    // Example, continued: inner becomes 101×31 with corner radius 17 − 1.5 = 15.5, never below 0.
    const QRectF inner = outer.adjusted(width * 0.75, width * 0.75, -width * 0.75, -width * 0.75);
    const qreal ri = qMax<qreal>(0, r - width * 0.75);
    painter.setPen(QPen(innerColor(widget), 1));
    painter.drawRoundedRect(inner, ri, ri);
    painter.restore();
}

void FocusRing::paintRound(QPainter &painter, const QRectF &area, const QWidget *widget)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const QRectF outer = area.adjusted(width / 2, width / 2, -width / 2, -width / 2);
    painter.setPen(QPen(color(widget), width));
    painter.drawEllipse(outer);
    painter.setPen(QPen(innerColor(widget), 1));
    painter.drawEllipse(outer.adjusted(width * 0.75, width * 0.75, -width * 0.75, -width * 0.75));
    painter.restore();
}

QString FocusRing::styleSheetRule(const QString &selector, const QWidget *widget, int radius)
{
    // Example: "QToolButton" with radius 4 gives "QToolButton:focus { border: 2px solid #rrggbb;
    // border-radius: 4px; }". name() carries no alpha, and the rule has only the outer colour,
    // with no inner line.
    return QStringLiteral("%1:focus { border: 2px solid %2; border-radius: %3px; }")
        .arg(selector, color(widget).name(), QString::number(radius));
}

/*
 * A proxy style over Fusion that redraws only scroll bars. There are no step buttons; the thumb's
 * length and position are computed here, and the rounded thumb is painted only while
 * TransientScrollBars reports the bar as showing. The thumb colour lives in one static shared by
 * every bar; setThumbColor replaces it and repaints the scroll bars. install and setThumbColor
 * return at once when the running application is not a QApplication.
 */
#include "viewkit/ScrollBarStyle.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>

#include "viewkit/Styles.h"
#include "viewkit/TransientScrollBars.h"

namespace {

QColor &currentThumb()
{
    // The static starts with the dark theme's thumb and keeps it until setThumbColor replaces it.
    static QColor color = Styles::scrollbarTheme();
    return color;
}

} // namespace

ScrollBarStyle::ScrollBarStyle(const QString &baseKey) : QProxyStyle(baseKey)
{
    setObjectName(QStringLiteral("quilletStyle"));
}

void ScrollBarStyle::install()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    // applyTheme calls this on every theme switch, and this check keeps the style already in place
    // instead of making another one.
    if (qobject_cast<ScrollBarStyle *>(QApplication::style()))
        return;
    QApplication::setStyle(new ScrollBarStyle(QStringLiteral("Fusion")));
}

void ScrollBarStyle::setThumbColor(QColor color)
{
    // Setting an equal colour skips the pass over all widgets.
    if (currentThumb() == color)
        return;
    currentThumb() = color;
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    // Only scroll bars repaint, and their next paint reads the new static colour.
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *bar = qobject_cast<QScrollBar *>(widget))
            bar->update();
    }
}

int ScrollBarStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent:
        return extent;
    case PM_ScrollBarSliderMin:
        return minimumThumb;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QRect ScrollBarStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                                     const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control != CC_ScrollBar || !bar)
        return QProxyStyle::subControlRect(control, option, sub, widget);

    // No step buttons: the groove is the whole bar.
    const QRect whole = bar->rect;
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const int length = horizontal ? whole.width() : whole.height();
    // Held in 64 bits because maximum minus minimum of two ints can exceed the int range.
    const qint64 range = qint64(bar->maximum) - bar->minimum;
    // When there is nothing to scroll, or the bar has no length, the thumb fills the whole bar.
    int thumb = length;
    if (range > 0 && length > 0) {
        // The thumb's share of the bar is the page's share of the content. With pageStep 10, range
        // 90 and length 200, the thumb is 10 * 200 / 100 = 20, which the bound below raises to 24.
        // A bar shorter than 24 gets a thumb as long as itself.
        thumb = int(qint64(bar->pageStep) * length / (range + qMax(bar->pageStep, 0)));
        thumb = qBound(qMin(minimumThumb, length), thumb, length);
    }
    // The position is mapped into length minus thumb, so the thumb's far end never passes the end
    // of the bar.
    const int start = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, length - thumb,
                                              bar->upsideDown);
    auto span = [&](int from, int size) {
        return horizontal ? QRect(whole.x() + from, whole.y(), size, whole.height())
                          : QRect(whole.x(), whole.y() + from, whole.width(), size);
    };
    QRect result;
    switch (sub) {
    case SC_ScrollBarGroove:
        result = whole;
        break;
    case SC_ScrollBarSlider:
        result = span(start, thumb);
        break;
    case SC_ScrollBarSubPage:
        // The page areas are the parts of the track before and after the thumb.
        result = span(0, start);
        break;
    case SC_ScrollBarAddPage:
        result = span(start + thumb, length - start - thumb);
        break;
    default: // step buttons, first and last
        return {};
    }
    // Mirrors the rectangle for right-to-left layouts.
    return visualRect(bar->direction, whole, result);
}

void ScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                        QPainter *painter, const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control != CC_ScrollBar || !bar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // The track stays see-through; the thumb only while the bar is being used.
    if (!TransientScrollBars::isShowing(qobject_cast<const QScrollBar *>(widget)) || bar->maximum <= bar->minimum)
        return;
    // The thumb is inset by thumbMargin on every side; on a very small bar that can leave it
    // empty, and then nothing is drawn.
    const QRectF thumb = QRectF(subControlRect(control, option, SC_ScrollBarSlider, widget))
                             .adjusted(thumbMargin, thumbMargin, -thumbMargin, -thumbMargin);
    if (thumb.isEmpty())
        return;
    // Saving and restoring keeps this pen, brush and antialiasing hint out of the caller's
    // painter.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(currentThumb());
    painter->drawRoundedRect(thumb, thumbRadius, thumbRadius);
    painter->restore();
}

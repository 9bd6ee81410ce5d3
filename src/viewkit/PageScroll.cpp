#include "viewkit/PageScroll.h"

PageScroll::PageScroll(QWidget *parent) : QScrollArea(parent) {}

QSize PageScroll::sizeHint() const
{
    // The bound QScrollArea puts on its hint, which a page's content always reaches.
    const int h = fontMetrics().height();
    const int f = 2 * frameWidth();
    return QSize(36 * h, 24 * h) + QSize(f, f);
}

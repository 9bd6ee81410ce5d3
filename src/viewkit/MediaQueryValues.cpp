/*
 * Reports the width or height of the window holding a widget, or 0 for null.
 */
#include "viewkit/MediaQueryValues.h"

#include <QWidget>

int MediaQueryValues::height(const QWidget *widget)
{
    return widget ? widget->window()->height() : 0;
}

int MediaQueryValues::width(const QWidget *widget)
{
    return widget ? widget->window()->width() : 0;
}

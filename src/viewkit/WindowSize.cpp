/*
 * Gives the size of a widget's host window, or 0 for a null widget.
 */
#include "viewkit/WindowSize.h"

#include <QWidget>

#include "viewkit/Responsive.h"

int WindowSize::height(const QWidget *widget)
{
    return widget ? Responsive::hostWindow(widget)->height() : 0;
}

int WindowSize::width(const QWidget *widget)
{
    return widget ? Responsive::hostWindow(widget)->width() : 0;
}

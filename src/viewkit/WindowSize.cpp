#include "viewkit/WindowSize.h"

#include <QWidget>

int WindowSize::height(const QWidget *widget)
{
    return widget ? widget->window()->height() : 0;
}

int WindowSize::width(const QWidget *widget)
{
    return widget ? widget->window()->width() : 0;
}

#pragma once
// Sizes of the window that holds a widget.
class QWidget;

class WindowSize
{
public:
    static int height(const QWidget *widget);
    static int width(const QWidget *widget);
};

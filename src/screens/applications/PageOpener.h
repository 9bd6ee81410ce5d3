#pragma once
// Pushes a page built on demand over the page that holds a widget.
#include <QString>
#include <functional>

class QWidget;

class PageOpener
{
public:
    // Opens the page build makes over context's page, under routeLabel (a label only).
    static void open(const QWidget *context, const QString &routeLabel, std::function<QWidget *()> build);
};

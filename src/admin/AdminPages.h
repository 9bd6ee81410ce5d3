#pragma once
// Opens a page of the admin console on the navigator that holds the context (after the
// current frame), under a route label.
#include <QString>
#include <functional>

class QWidget;

class AdminPages
{
public:
    static void open(const QWidget *context, const QString &routeLabel, std::function<QWidget *()> build);
    // view with some air above and below (buttons between form fields), and at its sides
    // (buttons side by side in a grid).
    static QWidget *spaced(QWidget *view, int vertical = 8, int horizontal = 0);
};

#pragma once
// A page to open: its settings and how to build its screen.
#include <QWidget>
#include <functional>

#include "navigation/RouteSettings.h"

struct PageRoute
{
    RouteSettings settings;
    std::function<QWidget *()> build;
};

#pragma once
// Pages for screens that need arguments, under a descriptive route name that is only a label.
#include "navigation/PageRoute.h"

class RouterPage
{
public:
    static PageRoute generateRoutePage(const RouteSettings &settings, std::function<QWidget *()> screen);
};

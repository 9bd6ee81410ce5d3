/*
 * Returns the settings and the screen builder unchanged, as a PageRoute.
 */
#include "navigation/RouterPage.h"

PageRoute RouterPage::generateRoutePage(const RouteSettings &settings, std::function<QWidget *()> screen)
{
    return {settings, std::move(screen)};
}

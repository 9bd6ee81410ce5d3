#include "shell/ScreenRegistry.h"

#include "shell/Router.h"
#include "shell/ScreenCatalog.h"

void registerLoginScreens()
{
}

/*
 * Gives the admin hub, wrapped by FirstShowRestyle::install before it is returned.
 */
#include "navigation/Pages.h"

#include "admin/AdminHubScreen.h"
#include "viewkit/FirstShowRestyle.h"

QWidget *Pages::adminHub()
{
    return FirstShowRestyle::install(new AdminHubScreen);
}

/*
 * Page entry points for the applications area: two open their routes through the Navigator, which
 * receives a factory that builds the page, and one returns the applications screen wrapped by
 * FirstShowRestyle::install.
 */
#include "navigation/Pages.h"

#include "navigation/Navigator.h"
#include "screens/applications/ApplicationList.h"
#include "screens/applications/ApplicationWorkflowScreen.h"
#include "screens/applications/ApplicationsScreen.h"
#include "viewkit/FirstShowRestyle.h"

void Pages::openApplicationList(const QWidget *from)
{
    Navigator::open(from, QStringLiteral("/ApplicationList"), [] { return new ApplicationList; });
}

void Pages::openNewApplication(const QWidget *from)
{
    Navigator::open(from, QStringLiteral("/VerificationScreen_app"), [] {
        return new ApplicationWorkflowScreen(ApplicationWorkflowScreen::Parameters::newApplication());
    });
}

QWidget *Pages::applications()
{
    return FirstShowRestyle::install(new ApplicationsScreen);
}

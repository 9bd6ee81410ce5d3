/*
 * Registers the "/CompleteProfile_app" route, whose builder makes a PersonalDetailsScreen. Also
 * defines the Pages helpers that open the personal-details and profile screens through
 * Navigator::open, each with its route name and a factory.
 */
#include "navigation/ScreenRegistry.h"

#include "navigation/Navigator.h"
#include "navigation/Pages.h"
#include "navigation/Router.h"
#include "screens/profile/PersonalDetailsScreen.h"
#include "screens/profile/ProfileScreen.h"

void registerProfileScreens()
{
    Router::registerScreen(QStringLiteral("/CompleteProfile_app"),
                           [](const RouteSettings &) { return new PersonalDetailsScreen; });
}

void Pages::openPersonalDetails(const QWidget *from)
{
    Navigator::open(from, QStringLiteral("/CompleteProfile"), [] { return new PersonalDetailsScreen; });
}

void Pages::openProfile(const QWidget *from)
{
    Navigator::open(from, QStringLiteral("/MainAppPage"), [] { return new ProfileScreen; });
}

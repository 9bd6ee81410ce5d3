#pragma once
// The named routes of the program. The table is fixed; screens plug their builders in by name,
// and a name that leads to no builder shows the "Page not found" page.
#include <QString>
#include <functional>

#include "navigation/PageRoute.h"

class Router
{
public:
    using ScreenBuilder = std::function<QWidget *(const RouteSettings &)>;

    // The route for settings.name: exact, case-sensitive match against the table, first match
    // wins; any other name gives the "Page not found" page.
    static PageRoute generateRoute(const RouteSettings &settings);

    // Plugs in the builder of a table entry (by route name) or of the home screen ("").
    static void registerScreen(const QString &routeName, ScreenBuilder builder);
    static void clearScreens();
    // The page shown first by the root: the splash screen.
    static PageRoute homeRoute();

    static QWidget *notFoundPage();

    // The login screen's mode for a route of the table: "changePassword" or "login".
    static QString loginModeFor(const QString &routeName);
};

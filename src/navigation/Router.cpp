/*
 * Maps route names to pages. A fixed table turns each known name into a key, and screens register
 * builders under those keys in a process-wide hash. Each route's build function looks its key up
 * only when it is called, so a builder registered after generateRoute still serves that route. A
 * name outside the table, or a key with no non-empty builder, yields a NotFoundPage.
 */
#include "navigation/Router.h"

#include <QHash>

#include "navigation/NotFoundPage.h"

namespace {

struct Entry
{
    const char *name;
    const char *key; // screens registered under this key serve the entry
};

// "/sighUp_app" and "/Login_app" lead to the same screen and mode.
const Entry table[] = {
    {"/Home_app", "/Home_app"},
    {"/changePassword_app", "login:changePassword"},
    {"/sighUp_app", "login:login"},
    {"/Login_app", "login:login"},
    {"/CompleteProfile_app", "/CompleteProfile_app"},
};

QHash<QString, Router::ScreenBuilder> &builders()
{
    // A function-local static is made on first use, so registrations from every file share one
    // hash.
    static QHash<QString, Router::ScreenBuilder> map;
    return map;
}

QString keyFor(const QString &routeName)
{
    for (const Entry &entry : table) {
        if (routeName == QLatin1String(entry.name))
            return QLatin1String(entry.key);
    }
    // A name outside the table is its own key, so registerScreen("/x") stores under "/x", although
    // generateRoute never builds "/x".
    return routeName;
}

// The page of the builder under key, or the "Page not found" page when none is plugged in.
QWidget *build(const QString &key, const RouteSettings &settings)
{
    const auto it = builders().constFind(key);
    if (it != builders().constEnd() && *it)
        return (*it)(settings);
    return Router::notFoundPage();
}

} // namespace

PageRoute Router::generateRoute(const RouteSettings &settings)
{
    for (const Entry &entry : table) {
        if (settings.name == QLatin1String(entry.name))
            return {settings, [settings, key = QString::fromLatin1(entry.key)] { return build(key, settings); }};
    }
    return {settings, [] { return notFoundPage(); }};
}

void Router::registerScreen(const QString &routeName, ScreenBuilder builder)
{
    // An empty name stores under the empty key, which homeRoute reads. Example: "/sighUp_app"
    // stores under "login:login" and replaces any builder registered through "/Login_app".
    builders().insert(routeName.isEmpty() ? QString() : keyFor(routeName), std::move(builder));
}

void Router::clearScreens()
{
    builders().clear();
}

PageRoute Router::homeRoute()
{
    RouteSettings settings{QStringLiteral("/"), {}};
    return {settings, [settings] { return build(QString(), settings); }};
}

QWidget *Router::notFoundPage()
{
    return new NotFoundPage;
}

QString Router::loginModeFor(const QString &routeName)
{
    // Any other key gives "login", including the key of a name outside the table.
    return keyFor(routeName) == QLatin1String("login:changePassword") ? QStringLiteral("changePassword")
                                                                      : QStringLiteral("login");
}

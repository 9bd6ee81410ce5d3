#include "navigation/Router.h"

#include <QHash>

#include "navigation/PlaceholderPage.h"

namespace {

struct Entry
{
    const char *name;
    const char *title; // what the screen is, for its placeholder
    const char *key;   // screens registered under this key serve the entry
};

// "/sighUp_app" and "/Login_app" lead to the same screen and mode.
const Entry table[] = {
    {"/Home_app", "Home", "/Home_app"},
    {"/changePassword_app", "Change password", "login:changePassword"},
    {"/sighUp_app", "Log in", "login:login"},
    {"/Login_app", "Log in", "login:login"},
    {"/CompleteProfile_app", "Personal details", "/CompleteProfile_app"},
};

QHash<QString, Router::ScreenBuilder> &builders()
{
    static QHash<QString, Router::ScreenBuilder> map;
    return map;
}

QString keyFor(const QString &routeName)
{
    for (const Entry &entry : table) {
        if (routeName == QLatin1String(entry.name))
            return QLatin1String(entry.key);
    }
    return routeName;
}

} // namespace

PageRoute Router::generateRoute(const RouteSettings &settings)
{
    for (const Entry &entry : table) {
        if (settings.name != QLatin1String(entry.name))
            continue;
        const QString key = QLatin1String(entry.key);
        const QString title = QLatin1String(entry.title);
        return {settings, [settings, key, title]() -> QWidget * {
                    const auto it = builders().constFind(key);
                    if (it != builders().constEnd() && *it)
                        return (*it)(settings);
                    return new PlaceholderPage(title, settings.name);
                }};
    }
    return {settings, [] { return notFoundPage(); }};
}

QStringList Router::routeNames()
{
    QStringList names;
    for (const Entry &entry : table)
        names.append(QLatin1String(entry.name));
    return names;
}

QString Router::screenTitle(const QString &routeName)
{
    for (const Entry &entry : table) {
        if (routeName == QLatin1String(entry.name))
            return QLatin1String(entry.title);
    }
    return {};
}

void Router::registerScreen(const QString &routeName, ScreenBuilder builder)
{
    builders().insert(routeName.isEmpty() ? QString() : keyFor(routeName), std::move(builder));
}

void Router::clearScreens()
{
    builders().clear();
}

PageRoute Router::homeRoute()
{
    RouteSettings settings{QStringLiteral("/"), {}};
    return {settings, [settings]() -> QWidget * {
                const auto it = builders().constFind(QString());
                if (it != builders().constEnd() && *it)
                    return (*it)(settings);
                return new PlaceholderPage(QStringLiteral("Splash"), QStringLiteral("/"));
            }};
}

QWidget *Router::notFoundPage()
{
    return PlaceholderPage::notFound();
}

QString Router::loginModeFor(const QString &routeName)
{
    return keyFor(routeName) == QLatin1String("login:changePassword") ? QStringLiteral("changePassword")
                                                                      : QStringLiteral("login");
}

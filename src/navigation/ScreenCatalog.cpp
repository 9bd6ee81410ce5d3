/*
 * Keeps a process-wide hash of screen builders by name. build calls a builder with the argument
 * map and passes its result to FirstShowRestyle::install. When the name is absent or its builder
 * is empty, build makes a PlaceholderPage instead. push wraps that build in the route it pushes,
 * so the screen is built only when the route's builder runs.
 */
#include "navigation/ScreenCatalog.h"

#include <QHash>

#include "navigation/Navigator.h"
#include "navigation/PlaceholderPage.h"
#include "navigation/RouterPage.h"
#include "viewkit/FirstShowRestyle.h"

namespace {

QHash<QString, ScreenCatalog::Builder> &builders()
{
    static QHash<QString, ScreenCatalog::Builder> map;
    return map;
}

} // namespace

void ScreenCatalog::add(const QString &name, Builder builder)
{
    // A second add under the same name replaces the first builder.
    builders().insert(name, std::move(builder));
}

bool ScreenCatalog::has(const QString &name)
{
    return builders().contains(name);
}

void ScreenCatalog::clear()
{
    builders().clear();
}

QWidget *ScreenCatalog::build(const QString &name, const QVariantMap &arguments)
{
    const auto it = builders().constFind(name);
    // Screens are also placed by hand into pages already shown (the home shell's entries).
    if (it != builders().constEnd() && *it)
        return FirstShowRestyle::install((*it)(arguments));
    return new PlaceholderPage(name, name);
}

void ScreenCatalog::push(const QWidget *context, const QString &name, const QString &routeLabel,
                         const QVariantMap &arguments)
{
    Navigator *navigator = Navigator::of(context);
    if (!navigator)
        return;
    // The lambda copies name and arguments, so it can build later without the caller's values.
    navigator->push(RouterPage::generateRoutePage({routeLabel, arguments},
                                                  [name, arguments] { return build(name, arguments); }));
}

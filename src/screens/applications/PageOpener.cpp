/*
 * Pushes nothing when context has no navigator above it; otherwise build is handed to the route
 * page, not called here.
 */
#include "screens/applications/PageOpener.h"

#include "navigation/Navigator.h"
#include "navigation/RouterPage.h"

void PageOpener::open(const QWidget *context, const QString &routeLabel, std::function<QWidget *()> build)
{
    if (Navigator *navigator = Navigator::of(context))
        navigator->push(RouterPage::generateRoutePage({routeLabel, {}}, std::move(build)));
}

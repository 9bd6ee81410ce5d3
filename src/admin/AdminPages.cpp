#include "admin/AdminPages.h"

#include "shell/Navigator.h"
#include "shell/RouterPage.h"

void AdminPages::open(const QWidget *context, const QString &routeLabel, std::function<QWidget *()> build)
{
    if (Navigator *navigator = Navigator::of(context))
        navigator->push(RouterPage::generateRoutePage({routeLabel, {}}, std::move(build)));
}


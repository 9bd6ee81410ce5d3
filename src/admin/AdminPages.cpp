/*
 * open pushes a route page, built from build, onto the navigator holding the context, and does
 * nothing without one; spaced wraps a view in a margined box.
 */
#include "admin/AdminPages.h"

#include <QVBoxLayout>

#include "navigation/Navigator.h"
#include "navigation/RouterPage.h"

void AdminPages::open(const QWidget *context, const QString &routeLabel, std::function<QWidget *()> build)
{
    // A context outside any navigator opens nothing.
    if (Navigator *navigator = Navigator::of(context))
        navigator->push(RouterPage::generateRoutePage({routeLabel, {}}, std::move(build)));
}


QWidget *AdminPages::spaced(QWidget *view, int vertical, int horizontal)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(horizontal, vertical, horizontal, vertical);
    layout->addWidget(view);
    return box;
}

#include "admin/AdminPages.h"

#include <QShortcut>

#include "shell/Navigator.h"
#include "shell/RouterPage.h"

void AdminPages::open(const QWidget *context, const QString &routeLabel, std::function<QWidget *()> build)
{
    if (Navigator *navigator = Navigator::of(context))
        navigator->push(RouterPage::generateRoutePage({routeLabel, {}}, std::move(build)));
}

void AdminPages::closeOnEscape(QWidget *page)
{
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), page);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, page, [page] {
        if (Navigator *navigator = Navigator::of(page))
            navigator->pop();
    });
}

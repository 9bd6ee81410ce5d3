/*
 * Installs page-scoped keyboard shortcuts and pushes pages that always get the Escape one. open
 * wraps the builder so closeOnEscape runs on each page it builds.
 */
#include "screens/applications/PageShortcuts.h"

#include <QPointer>
#include <QShortcut>

#include "shell/Navigator.h"
#include "shell/RouterPage.h"
#include "viewkit/LoadingButton.h"

void PageShortcuts::closeOnEscape(QWidget *page)
{
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), page);
    // Scoped to the page and its children, so Escape on another page does not pop this one.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, page, [page] {
        if (Navigator *navigator = Navigator::of(page))
            navigator->pop();
    });
}

void PageShortcuts::confirmOnEnter(QWidget *page, LoadingButton *button)
{
    // Guarded pointer: once the button is deleted, the key does nothing.
    QPointer<LoadingButton> target(button);
    // Return is the main key and Enter the keypad key; both press the button.
    for (auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto *shortcut = new QShortcut(QKeySequence(key), page);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, page, [target] {
            if (target && target->isVisible())
                target->press();
        });
    }
}

void PageShortcuts::open(const QWidget *context, const QString &routeLabel, std::function<QWidget *()> build)
{
    Navigator *navigator = Navigator::of(context);
    if (!navigator)
        return;
    navigator->push(RouterPage::generateRoutePage({routeLabel, {}}, [build = std::move(build)] {
        QWidget *page = build();
        closeOnEscape(page);
        return page;
    }));
}

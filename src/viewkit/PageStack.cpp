/*
 * Walks from a widget up through its parents and returns the first one that is a PageStack, or
 * null if none is.
 */
#include "viewkit/PageStack.h"

#include <QWidget>

PageStack *PageStack::of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *stack = dynamic_cast<PageStack *>(const_cast<QWidget *>(w)))
            return stack;
    }
    return nullptr;
}

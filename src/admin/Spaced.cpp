/*
 * Wraps a view in a box with margins, and moves keyboard focus to a field while scrolling the
 * nearest enclosing scroll area so the field can be seen.
 */
#include "admin/Spaced.h"

#include <QScrollArea>

#include "viewkit/InputField.h"

#include <QVBoxLayout>
#include <QWidget>

QWidget *spaced(QWidget *view, int vertical, int horizontal)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(horizontal, vertical, horizontal, vertical);
    layout->addWidget(view);
    return box;
}

void focusAndShow(QWidget *field)
{
    if (!field)
        return;
    // The editor is whatever InputField::firstEditorIn finds inside the field. Without one, no
    // focus is set, but the page still scrolls.
    if (QWidget *editor = InputField::firstEditorIn(field))
        editor->setFocus(Qt::OtherFocusReason);
    // Only the nearest scroll area above the field is scrolled, with margins of 40 pixels
    // horizontally and 80 vertically.
    for (QWidget *up = field->parentWidget(); up; up = up->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(up)) {
            area->ensureWidgetVisible(field, 40, 80);
            break;
        }
    }
}

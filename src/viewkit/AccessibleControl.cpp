/*
 * Gives painted widgets an accessible interface by keeping their role, checked state and
 * description as dynamic properties on the widget and installing, once, an accessibility factory
 * that reads them. The factory answers only widgets that carry a role property; for any other
 * object it returns null so Qt's own interfaces apply. PaintedControlInterface reads the
 * properties each time it is asked, so setChecked only has to change the property and, on a real
 * change, send a state-change event.
 */
#include "viewkit/AccessibleControl.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Dynamic property names; they are read by the factory and the interface and written by setRole
// and setChecked.
constexpr const char *roleProperty = "quilletAccessibleRole";
constexpr const char *checkedProperty = "quilletAccessibleChecked";
constexpr const char *descriptionProperty = "quilletAccessibleDescription";

class PaintedControlInterface : public QAccessibleWidget
{
public:
    PaintedControlInterface(QWidget *widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        const QVariant checked = widget()->property(checkedProperty);
        // Only a widget that has been given a checked state is checkable; for page tabs and radio
        // buttons the same value also drives selected.
        if (checked.isValid()) {
            state.checkable = true;
            state.checked = checked.toBool();
            if (role() == QAccessible::PageTab || role() == QAccessible::RadioButton) {
                state.selectable = true;
                state.selected = checked.toBool();
            }
        }
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        // An accessible description set on the widget wins over the one given to setRole.
        if (kind == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return widget()->property(descriptionProperty).toString();
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // Prepended, the control's own action comes first: toggle for checkable controls other
        // than page tabs, press for the rest.
        names.prepend(widget()->property(checkedProperty).isValid() && role() != QAccessible::PageTab
                          ? toggleAction()
                          : pressAction());
        return names;
    }

    void doAction(const QString &name) override
    {
        if (name == pressAction() || name == toggleAction()) {
            // What Space does on the focused control, which every painted control answers.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            // Sent synchronously as a key press only; the control's key handling does the work.
            QCoreApplication::sendEvent(widget(), &press);
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface *paintedControlFactory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    bool ok = false;
    // A widget with no role property yields an invalid variant, so ok stays false and no interface
    // is made.
    const int role = object->property(roleProperty).toInt(&ok);
    if (!ok)
        return nullptr;
    return new PaintedControlInterface(static_cast<QWidget *>(object), QAccessible::Role(role));
}

} // namespace

void AccessibleControl::setRole(QWidget *widget, QAccessible::Role role, const QString &description)
{
    // A static initialised by a lambda, so the factory is installed on the first setRole call and
    // never again.
    static const bool installed = [] {
        QAccessible::installFactory(paintedControlFactory);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(roleProperty, int(role));
    if (!description.isEmpty())
        widget->setProperty(descriptionProperty, description);
}

void AccessibleControl::setChecked(QWidget *widget, bool checked)
{
    const QVariant before = widget->property(checkedProperty);
    widget->setProperty(checkedProperty, checked);
    // The first call only records the state; an event follows only when an earlier value changes
    // and an assistive client is listening.
    if (before.isValid() && before.toBool() != checked && QAccessible::isActive()) {
        QAccessible::State changed;
        // A State with only checked set names which state changed.
        changed.checked = true;
        QAccessibleStateChangeEvent event(widget, changed);
        QAccessible::updateAccessibility(&event);
    }
}

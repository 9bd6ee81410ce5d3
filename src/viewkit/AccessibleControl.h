#pragma once
// What a painted control is to a screen reader: a role (button, switch, page tab, link, radio
// button), a checked state where it has one, and the action a reader may run on it. Without
// this, Qt announces every painted control as a bare container.
#include <QAccessible>
#include <QString>

class QWidget;

class AccessibleControl
{
public:
    // Gives widget its role in the accessibility tree; call it before the tree is first asked
    // about the widget (in its constructor, before setAccessibleName, which may ask). description says more than the role, such as
    // "switch" for a check box that acts at once.
    static void setRole(QWidget *widget, QAccessible::Role role, const QString &description = {});
    // The checked (or selected) state of a checkable control, told to a reader that listens.
    static void setChecked(QWidget *widget, bool checked);
};

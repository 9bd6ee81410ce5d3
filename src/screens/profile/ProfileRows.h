#pragma once
// The rows of the personal-info page: one card per field with its label and value.
#include <QList>
#include <QString>
#include <optional>

class QWidget;

class ProfileRows
{
public:
    static const QStringList labels; // "username", "email", ..., "password"

    // values: the eight display texts in the order of labels; an absent value shows "N/A".
    // The last row carries the "Change" button, which opens the password change over context.
    static QList<QWidget *> buildRows(QWidget *context, const QList<std::optional<QString>> &values);
};

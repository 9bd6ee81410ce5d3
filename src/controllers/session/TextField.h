#pragma once
// A form field as a controller sees it: its text, read when the operation runs.
#include <QString>
#include <functional>

class QLineEdit;
class InputField;

class TextField
{
public:
    TextField() = default;
    TextField(QLineEdit *edit);
    TextField(InputField *field);
    TextField(QString fixed);
    TextField(const char *fixed) : TextField(QString::fromUtf8(fixed)) {}

    // The current text; "" once the field is gone.
    QString text() const;

private:
    std::function<QString()> m_read;
};

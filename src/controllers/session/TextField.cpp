/*
 * Wraps each source of a field's text in a reader function that runs only when text() is called.
 */
#include "controllers/session/TextField.h"

#include <nlohmann/json.hpp>

#include <QLineEdit>
#include <QPointer>

#include "viewkit/InputField.h"

TextField::TextField(QLineEdit *edit)
{
    QPointer<QLineEdit> guard(edit);
    // The QPointer turns a deleted widget into null, so a read after the widget is gone gives an
    // empty string.
    m_read = [guard] { return guard ? guard->text() : QString(); };
}

TextField::TextField(InputField *field)
{
    QPointer<InputField> guard(field);
    m_read = [guard] { return guard ? guard->text() : QString(); };
}

TextField::TextField(QString fixed)
{
    m_read = [fixed = std::move(fixed)] { return fixed; };
}

QString TextField::text() const
{
    // A default-constructed field has no reader and reads as empty.
    return m_read ? m_read() : QString();
}

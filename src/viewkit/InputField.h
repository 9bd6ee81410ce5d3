#pragma once
// The one text input of the forms: a label, a white rounded box with the entry and its
// buttons, and an error line (always reserved on a desktop window so the form does not jump).
#include <QColor>
#include <QString>
#include <functional>
#include <optional>

#include "viewkit/KitView.h"

class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QLabel;
class DetailText;
class RoundedBox;

struct InputFieldOptions
{
    QString text; // initial text
    int flex = 1;
    QString label;
    QString hintText;
    QString leadingIcon; // icon name; empty: none
    QColor leadingIconColor; // none: grey
    bool digitsOnly = false;
    bool obscurable = false;
    bool showClear = false;
    bool showCheck = false;
    bool showPaste = false;
    int maxLength = 30;
    int minLines = 1;
    int maxLines = 1;
    // Returns the error text, or nothing when the text is fine.
    std::function<std::optional<QString>(const QString &)> validator;
    std::function<void(const QString &)> onChanged;
    std::function<void(const QString &)> onCheck;
    std::function<void()> onClear;
};

class InputField : public KitView
{
    Q_OBJECT
public:
    explicit InputField(InputFieldOptions options, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    QString errorText() const { return m_error; }
    bool isObscured() const { return m_isObscured; }
    bool isErrorLineShown() const;

    void _toggleObscureText();
    void _validateInput(const QString &text);
    // The paste button: clipboard text, filtered, cut, validated, then placed.
    void paste();

    QLineEdit *lineEdit() const { return m_line; }
    // The text entry of the first field below root, for a page that puts the cursor there when it
    // opens. (A focus proxy on the page would pull Tab back into the form and skip its header.)
    static QWidget *firstEditorIn(const QWidget *root);
    QPlainTextEdit *textEdit() const { return m_multi; }
    QToolButton *button(const QString &objectName) const;

protected:
    void restyle() override;

private:
    InputFieldOptions m_options;
    bool m_isObscured;
    QString m_error;
    bool m_settingText = false;
    DetailText *m_label = nullptr;
    RoundedBox *m_box;
    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_multi = nullptr;
    QToolButton *m_eye = nullptr;
    QLabel *m_errorLine;
    void edited(const QString &text);
    void applyObscuring();
    void showError(const QString &error);
    void placeText(const QString &text);
};

// The name the screens use to make a field.
InputField *buildInputField(InputFieldOptions options, QWidget *parent = nullptr);

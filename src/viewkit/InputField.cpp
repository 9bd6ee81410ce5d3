/*
 * Builds a rounded white input box with an optional label above it and an error line below it. The
 * box holds an optional leading icon, either a one-line or a multi-line editor, and optional
 * clear, check, show/hide and paste buttons. Typed and pasted text pass the same digit and length
 * filters. Each edit by the user goes to onChanged and then to the validator, whose message fills
 * the error line. Text set by code goes through placeText, which silences that path. restyle
 * decides whether the error line is shown.
 */
#include "viewkit/InputField.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

#include "viewkit/NamedColors.h"
#include "viewkit/Responsive.h"
#include "viewkit/DetailText.h"
#include "viewkit/Fonts.h"
#include "viewkit/Icons.h"
#include "viewkit/RoundedBox.h"
#include "viewkit/Styles.h"

namespace {

// Removes every non-digit, so "a1-2" becomes "12". The multi-line editor and paste use this
// because they have no QLineEdit validator.
QString digitsOf(const QString &text)
{
    static const QRegularExpression nonDigit(QStringLiteral("\\D"));
    QString digits = text;
    digits.remove(nonDigit);
    return digits;
}

} // namespace

// findChild searches all descendants, so this returns the editor of the first InputField anywhere
// under root, or nullptr when root is null or holds no field.
QWidget *InputField::firstEditorIn(const QWidget *root)
{
    const auto *field = root ? root->findChild<InputField *>() : nullptr;
    if (!field)
        return nullptr;
    return field->m_line ? static_cast<QWidget *>(field->m_line) : field->m_multi;
}

InputField *buildInputField(InputFieldOptions options, QWidget *parent)
{
    return new InputField(std::move(options), parent);
}

// A field that can be obscured starts hidden.
InputField::InputField(InputFieldOptions options, QWidget *parent)
    : KitView(parent), m_options(std::move(options)), m_isObscured(m_options.obscurable), m_box(new RoundedBox(this)),
      m_errorLine(new QLabel(this))
{
    // FormResponsive::flexOf reads this property to size the field's share of its row. A flex of 0
    // or less becomes 1.
    setProperty("flex", qMax(1, m_options.flex));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 2, 4, 2);
    column->setSpacing(2);
    if (!m_options.label.isEmpty()) {
        DetailTextOptions labelOptions;
        labelOptions.maxLines = 1;
        labelOptions.isSmall = true;
        m_label = new DetailText(m_options.label, labelOptions, this);
        m_label->setVerticalMargins(2);
        column->addWidget(m_label);
    }

    m_box->setColor(Qt::white);
    m_box->setRadius(25);
    // A hairline keeps the white box visible on a white card.
    m_box->setBorder(QColor(0, 0, 0, 31), 1);
    auto *row = new QHBoxLayout(m_box);
    row->setContentsMargins(16, 4, 8, 4);
    row->setSpacing(2);
    if (!m_options.leadingIcon.isEmpty()) {
        auto *icon = new QLabel(m_box);
        // When no valid colour is given, the icon is drawn in grey700.
        icon->setPixmap(Icons::pixmap(m_options.leadingIcon,
                                      m_options.leadingIconColor.isValid() ? m_options.leadingIconColor
                                                                           : NamedColors::grey700(),
                                      20, devicePixelRatioF()));
        icon->setFixedSize(24, 24);
        row->addWidget(icon, 0, Qt::AlignVCenter);
        row->addSpacing(6);
    }

    const QString editorStyle = QStringLiteral(
        "background: transparent; border: none; color: #616161; selection-background-color: #52BEFF;");
    QPalette editorPalette;
    editorPalette.setColor(QPalette::Text, NamedColors::grey700());
    editorPalette.setColor(QPalette::PlaceholderText, NamedColors::grey700());
    editorPalette.setColor(QPalette::Base, Qt::white);
    // A maxLines of 1 or less gives a one-line QLineEdit. Anything more gives a QPlainTextEdit.
    if (m_options.maxLines <= 1) {
        m_line = new QLineEdit(m_box);
        m_line->setObjectName(QStringLiteral("inputEditor"));
        m_line->setFrame(false);
        m_line->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(editorStyle));
        m_line->setPalette(editorPalette);
        m_line->setFont(Fonts::abeezee(16));
        m_line->setPlaceholderText(m_options.hintText);
        m_line->setMinimumHeight(36);
        // A maxLength of 0 or less keeps QLineEdit's own default limit.
        if (m_options.maxLength > 0)
            m_line->setMaxLength(m_options.maxLength);
        if (m_options.digitsOnly) {
            // QLineEdit rejects each keystroke the pattern refuses. The validator is parented to
            // the editor.
            m_line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_line));
            m_line->setInputMethodHints(Qt::ImhDigitsOnly);
        }
        // The text is set before the signal is connected, so the initial text reaches neither
        // onChanged nor the validator.
        m_line->setText(m_options.text);
        connect(m_line, &QLineEdit::textChanged, this, [this](const QString &text) { edited(text); });
        row->addWidget(m_line, 1);
    } else {
        m_multi = new QPlainTextEdit(m_box);
        m_multi->setObjectName(QStringLiteral("inputEditor"));
        m_multi->setFrameShape(QFrame::NoFrame);
        m_multi->setStyleSheet(QStringLiteral("QPlainTextEdit { %1 }").arg(editorStyle));
        m_multi->setPalette(editorPalette);
        m_multi->setFont(Fonts::abeezee(16));
        m_multi->setPlaceholderText(m_options.hintText);
        // Tab moves to the next widget instead of inserting a tab character.
        m_multi->setTabChangesFocus(true);
        const int lineHeight = QFontMetrics(m_multi->font()).lineSpacing();
        // The height is the line spacing times the line count plus 12 px. With a 20 px spacing,
        // minLines 3 and maxLines 5, the editor ranges from 72 to 112 px. A minLines of 0 still
        // allows one line.
        m_multi->setMinimumHeight(lineHeight * qMax(1, m_options.minLines) + 12);
        m_multi->setMaximumHeight(lineHeight * qMax(m_options.minLines, m_options.maxLines) + 12);
        m_multi->setPlainText(m_options.text);
        // The plain-text editor has no validator or length limit, so the text is filtered after
        // each change. placeText fires this handler again, but that inner call finds nothing to
        // change and its edited call returns because m_settingText is set. Only the outer call
        // reports the filtered text. Filtering moves the caret to the end.
        connect(m_multi, &QPlainTextEdit::textChanged, this, [this] {
            QString text = m_multi->toPlainText();
            QString kept = m_options.digitsOnly ? digitsOf(text) : text;
            if (m_options.maxLength > 0 && kept.size() > m_options.maxLength)
                kept = kept.left(m_options.maxLength);
            if (kept != text) {
                placeText(kept);
                text = kept;
            }
            edited(text);
        });
        row->addWidget(m_multi, 1);
    }

    // Each button goes to the right of the editor, in the order added. Its tooltip also serves as
    // its accessible name.
    auto addButton = [&](const QString &name, const QString &icon, const QColor &color, const QString &tip,
                         std::function<void()> action) {
        auto *button = new QToolButton(m_box);
        button->setObjectName(name);
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setToolTip(tip);
        button->setAccessibleName(tip);
        button->setIcon(Icons::icon(icon, color));
        button->setIconSize(QSize(22, 22));
        button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 3px; }"));
        connect(button, &QToolButton::clicked, this, std::move(action));
        row->addWidget(button, 0, Qt::AlignVCenter);
        return button;
    };
    if (m_options.showClear) {
        // The field does not empty itself here; it only calls onClear when one is set.
        addButton(QStringLiteral("clearButton"), QStringLiteral("close"), NamedColors::red(), tr("Clear"), [this] {
            if (m_options.onClear)
                m_options.onClear();
        });
    }
    if (m_options.showCheck) {
        // A green that shows on the field's white in both themes.
        addButton(QStringLiteral("checkButton"), QStringLiteral("checkCircle"), QColor::fromRgba(0xFF2E7D32), tr("Check"), [this] {
            if (m_options.onCheck)
                m_options.onCheck(text());
        });
    }
    if (m_options.obscurable) {
        // The eyeOff icon is only the first one; applyObscuring at the end of the constructor sets
        // the icon that matches the state.
        m_eye = addButton(QStringLiteral("obscureButton"), QStringLiteral("eyeOff"), Styles::quietIconColor(), tr("Show or hide"),
                          [this] { _toggleObscureText(); });
    }
    if (m_options.showPaste)
        addButton(QStringLiteral("pasteButton"), QStringLiteral("paste"), Styles::quietIconColor(), tr("Paste"), [this] { paste(); });
    column->addWidget(m_box);
    // A reader names the field by its label (or its hint when it has none).
    const QString spoken = m_options.label.isEmpty() ? m_options.hintText : m_options.label;
    QWidget *editor = m_line ? static_cast<QWidget *>(m_line) : m_multi;
    // Spaces are collapsed and a trailing colon with any spaces before it is dropped, so "Name :"
    // is read as "Name".
    editor->setAccessibleName(spoken.simplified().remove(QRegularExpression(QStringLiteral("\\s*:$"))));

    m_errorLine->setObjectName(QStringLiteral("errorLine"));
    m_errorLine->setFont(Fonts::abeezee(12));

    // The fixed height stops the form from jumping when a message appears in or leaves the error
    // line.
    m_errorLine->setFixedHeight(QFontMetrics(m_errorLine->font()).height() + 2);
    column->addWidget(m_errorLine);
    // These run last because they need the eye button and the error line to exist already.
    applyObscuring();
    restyle();
}

QString InputField::text() const
{
    // Exactly one of the two editors exists, chosen in the constructor by maxLines.
    return m_line ? m_line->text() : m_multi->toPlainText();
}

void InputField::setText(const QString &text)
{
    placeText(text);
}

// The flag makes edited ignore the textChanged that setText emits. Without it, text set by code
// would reach onChanged and the validator.
void InputField::placeText(const QString &text)
{
    m_settingText = true;
    if (m_line) {
        m_line->setText(text);
        m_line->setCursorPosition(int(text.size()));
    } else {
        m_multi->setPlainText(text);
        QTextCursor cursor = m_multi->textCursor();
        cursor.movePosition(QTextCursor::End);
        m_multi->setTextCursor(cursor);
    }
    m_settingText = false;
}

// onChanged runs before validation, so it sees the text even when the validator rejects it.
void InputField::edited(const QString &text)
{
    if (m_settingText)
        return;
    if (m_options.onChanged)
        m_options.onChanged(text);
    if (m_options.validator)
        _validateInput(text);
}

void InputField::_validateInput(const QString &text)
{
    if (!m_options.validator)
        return;
    // A validator that returns no value yields an empty message, which clears the error line.
    showError(m_options.validator(text).value_or(QString()));
}

void InputField::showError(const QString &error)
{
    m_error = error;
    m_errorLine->setText(error);
    restyle();
}

bool InputField::isErrorLineShown() const
{
    // isHidden reflects only this line's own flag, so the result holds even while an ancestor is
    // hidden.
    return !m_errorLine->isHidden();
}

void InputField::_toggleObscureText()
{
    m_isObscured = !m_isObscured;
    applyObscuring();
}

void InputField::applyObscuring()
{
    // A multi-line editor has no echo mode, so in that case only the eye icon changes.
    if (m_line)
        m_line->setEchoMode(m_isObscured ? QLineEdit::Password : QLineEdit::Normal);
    if (m_eye) {
        m_eye->setIcon(Icons::icon(m_isObscured ? QStringLiteral("eyeOff") : QStringLiteral("eye"), Styles::quietIconColor()));
    }
}

void InputField::paste()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    // The paste does nothing when the clipboard is missing or holds no text.
    if (!data || !data->hasText())
        return;
    QString text = data->text();
    if (m_options.digitsOnly)
        text = digitsOf(text);
    if (m_options.maxLength > 0 && text.size() > m_options.maxLength)
        text = text.left(m_options.maxLength);
    // A rejected paste shows the error and leaves the existing text untouched.
    if (m_options.validator) {
        const auto error = m_options.validator(text);
        if (error && !error->isEmpty()) {
            showError(*error);
            return;
        }
    }
    // placeText silences edited, so on success the error is cleared and onChanged is called
    // directly, once, with the filtered text.
    placeText(text);
    showError(QString());
    if (m_options.onChanged)
        m_options.onChanged(text);
}

QToolButton *InputField::button(const QString &objectName) const
{
    // The lookup uses the names given in the constructor, such as "clearButton" or "pasteButton",
    // and returns nullptr for a button that was not added.
    return findChild<QToolButton *>(objectName);
}

void InputField::restyle()
{
    // The error line keeps its place on a desktop window so the form does not move.
    m_errorLine->setVisible(Responsive::isDesktop(this) || !m_error.isEmpty());
    const QString errorStyle =
        QStringLiteral("color: %1; padding-left: 16px;").arg(Styles::warningTextColor(this).name());
    // The style sheet is reassigned only when it changes, because setting one makes the line
    // re-polish.
    if (m_errorLine->styleSheet() != errorStyle)
        m_errorLine->setStyleSheet(errorStyle);
}

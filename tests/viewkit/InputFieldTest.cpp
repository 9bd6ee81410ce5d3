/*
 * Drives InputField through its options. Paste applies the digit filter and then the length cut
 * before the validator sees the text. A rejected paste keeps the old text and shows the error,
 * without calling onChanged. While typing, each keystroke calls onChanged and then the validator.
 * The tests also cover password echo, optional buttons that exist only when asked for, and an
 * error line kept even when empty only at desktop widths.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <optional>

#include "TestRegistry.h"
#include "viewkit/InputField.h"

class InputFieldTest : public QObject
{
    Q_OBJECT

    static std::optional<QString> rejectX(const QString &text)
    {
        // Any text with a lower-case x is refused with a fixed message. All other text, including
        // empty text, is accepted.
        if (text.contains(QLatin1Char('x')))
            return QStringLiteral("no x please");
        return std::nullopt;
    }

private Q_SLOTS:
    void pasteRules_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<bool>("digitsOnly");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<bool>("withValidator");
        QTest::addColumn<QString>("expectedText");
        QTest::addColumn<QString>("expectedError");
        QTest::addColumn<int>("changes");
        // With digits only and a limit of 5, "12a3-4" loses its letter and dash to give "1234".
        // "9876543" is cut to "98765". In "abcdex" the cut to five drops the x before validation,
        // so the paste is accepted.
        QTest::newRow("digits only, then cut") << "12a3-4" << true << 5 << false << "1234" << "" << 1;
        QTest::newRow("digits cut to the limit") << "9876543" << true << 5 << false << "98765" << "" << 1;
        QTest::newRow("long text keeps the first 30") << QString(40, QLatin1Char('a')) << false << 30 << false
                                                      << QString(30, QLatin1Char('a')) << "" << 1;
        // Rejected means zero changes: the field keeps "old" and only the error text changes.
        QTest::newRow("rejected: old text stays, error shown") << "has x" << false << 30 << true << "old" << "no x please" << 0;
        QTest::newRow("accepted by the validator") << "fine" << false << 30 << true << "fine" << "" << 1;
        QTest::newRow("cut before validation") << "abcdex" << false << 5 << true << "abcde" << "" << 1;
    }
    void pasteRules()
    {
        QFETCH(QString, clipboard);
        QFETCH(bool, digitsOnly);
        QFETCH(int, maxLength);
        QFETCH(bool, withValidator);
        QFETCH(QString, expectedText);
        QFETCH(QString, expectedError);
        QFETCH(int, changes);

        QStringList changed;
        InputFieldOptions options;
        options.text = QStringLiteral("old");
        options.digitsOnly = digitsOnly;
        options.maxLength = maxLength;
        options.showPaste = true;
        // Records each text that onChanged receives, so the row can check both how many calls
        // there were and the last value.
        options.onChanged = [&](const QString &text) { changed.append(text); };
        if (withValidator)
            options.validator = rejectX;
        InputField field(options);
        QGuiApplication::clipboard()->setText(clipboard);
        field.button(QStringLiteral("pasteButton"))->click();
        QCOMPARE(field.text(), expectedText);
        QCOMPARE(field.errorText(), expectedError);
        QCOMPARE(changed.size(), changes);
        // Only when a change happened must the final onChanged value equal the field's text.
        if (changes)
            QCOMPARE(changed.constLast(), expectedText);
    }

    void pasteWithoutClipboardTextDoesNothing()
    {
        int changes = 0;
        InputFieldOptions options;
        options.text = QStringLiteral("kept");
        options.onChanged = [&](const QString &) { ++changes; };
        InputField field(options);
        // With an empty clipboard, paste leaves the text alone and calls onChanged no times.
        QGuiApplication::clipboard()->clear();
        field.paste();
        QCOMPARE(field.text(), QStringLiteral("kept"));
        QCOMPARE(changes, 0);
    }

    void typingCallsOnChangedThenValidates()
    {
        QStringList order;
        InputFieldOptions options;
        options.onChanged = [&](const QString &text) { order.append(QStringLiteral("changed:") + text); };
        options.validator = [&](const QString &text) -> std::optional<QString> {
            order.append(QStringLiteral("validated:") + text);
            return rejectX(text);
        };
        InputField field(options);
        QTest::keyClicks(field.lineEdit(), QStringLiteral("ax"));
        // For each key, onChanged runs before the validator, and both see the same text.
        QCOMPARE(order, (QStringList{"changed:a", "validated:a", "changed:ax", "validated:ax"}));
        QCOMPARE(field.errorText(), QStringLiteral("no x please"));
        QTest::keyClick(field.lineEdit(), Qt::Key_Backspace);
        // Backspace leaves "a", which validates, so the error text is cleared.
        QCOMPARE(field.errorText(), QString());
    }

    void digitsOnlyRejectsLettersWhileTyping()
    {
        InputFieldOptions options;
        options.digitsOnly = true;
        options.maxLength = 5;
        InputField field(options);
        // Letters are refused as they are typed, and the digits stop at the limit: "1a2b345678"
        // gives "12345".
        QTest::keyClicks(field.lineEdit(), QStringLiteral("1a2b345678"));
        QCOMPARE(field.text(), QStringLiteral("12345"));
    }

    void obscuringToggles()
    {
        InputFieldOptions options;
        options.text = QStringLiteral("secret");
        options.obscurable = true;
        InputField field(options);
        // An obscurable field starts hidden, with password echo.
        QVERIFY(field.isObscured());
        QCOMPARE(field.lineEdit()->echoMode(), QLineEdit::Password);
        field.button(QStringLiteral("obscureButton"))->click();
        QVERIFY(!field.isObscured());
        QCOMPARE(field.lineEdit()->echoMode(), QLineEdit::Normal);
        // Toggling changes only the echo mode and never the text.
        QCOMPARE(field.text(), QStringLiteral("secret"));
    }

    void buttonsRunTheirActions()
    {
        QString checked;
        int cleared = 0;
        InputFieldOptions options;
        options.text = QStringLiteral("value");
        options.showCheck = true;
        options.showClear = true;
        options.onCheck = [&](const QString &text) { checked = text; };
        options.onClear = [&] { ++cleared; };
        InputField field(options);
        // No paste button exists when showPaste was not set, so the lookup returns null.
        QVERIFY(!field.button(QStringLiteral("pasteButton")));
        field.button(QStringLiteral("checkButton"))->click();
        field.button(QStringLiteral("clearButton"))->click();
        QCOMPARE(checked, QStringLiteral("value"));
        QCOMPARE(cleared, 1);
    }

    void errorLineReservedOnlyOnDesktop_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("reserved");
        QTest::newRow("desktop") << 1100 << true;
        // The cut-off is 1100 px: at 1100 the empty error line is kept, and at 1099 it is not.
        QTest::newRow("tablet") << 1099 << false;
        QTest::newRow("mobile") << 600 << false;
    }
    void errorLineReservedOnlyOnDesktop()
    {
        QFETCH(int, width);
        QFETCH(bool, reserved);
        QWidget window;
        window.resize(width, 400);
        InputFieldOptions options;
        options.validator = rejectX;
        auto *field = new InputField(options, &window);
        window.show();
        QCOMPARE(field->isErrorLineShown(), reserved);
        // An error shows the line at every width.
        field->_validateInput(QStringLiteral("x"));
        QVERIFY(field->isErrorLineShown());
        field->_validateInput(QStringLiteral("ok"));
        // Once the input is valid again, whether the line shows goes back to the width rule.
        QCOMPARE(field->isErrorLineShown(), reserved);
    }
};

QUILLET_TEST(InputFieldTest)
#include "InputFieldTest.moc"

/*
 * Runs the built command-line tool as a child process with the 'validate' subcommand, then a rule
 * named Class.method and its arguments, and checks what the tool writes. A successful run must
 * exit 0, print nothing on standard error and print one JSON object with only a 'message' key,
 * followed by a newline. Misuse must exit with a positive code, print nothing on standard output
 * and start standard error with 'quillet-cli: '. Each row starts a fresh process, so rows share no
 * state.
 */
#include "TestRegistry.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

// Runs the built quillet-cli: what scripts see, including texts that look like options.
class ValidateCliTest : public QObject
{
    Q_OBJECT

private:
    struct Run
    {
        // -1 marks a run that did not finish or did not exit normally; neither test accepts it,
        // since one wants 0 and the other a positive code.
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };

    static Run run(const QStringList &args)
    {
        QProcess process;
        // QUILLET_CLI has to expand to a string literal for QStringLiteral to accept it; every run
        // puts 'validate' before the row's arguments.
        process.start(
            QStringLiteral(QUILLET_CLI), QStringList { QStringLiteral("validate") } + args);
        Run result;
        // Waits up to 60000 ms; a tool that fails to start, runs past that limit or crashes leaves
        // the default result. Both pipes are read only after the process has exited.
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
            return result;
        result.exitCode = process.exitCode();
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        return result;
    }

private Q_SLOTS:
    void printsMessage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("kind") << QStringList { "Validator.recognizeInputType", "+98912345678" }
                              << "phone";
        // Text beginning with '-' is taken as the value, not parsed as an option; it then fails
        // only the special-character rule, because a hyphen is not counted as special.
        QTest::newRow("text starting with a hyphen") << QStringList { "Validator.validatePassword",
            "-Abcdef1" } << "Password must contain at least one special character";
        // A missing password or confirmation is treated like empty text, whereas validateEmail
        // without its text is refused in refusesBadUse.
        QTest::newRow("absent password")
            << QStringList { "Validator.validatePassword" } << "Password cannot be empty";
        QTest::newRow("valid is empty")
            << QStringList { "Validator.validateUserName", "jo.doe" } << "";
        QTest::newRow("confirmation") << QStringList { "Validator.validateConfirmPassword",
            "Abcdef!1", "abcdef!1" } << "Passwords do not match";
        QTest::newRow("absent confirmation") << QStringList { "Validator.validateConfirmPassword",
            "Abcdef!1" } << "Please confirm your password";
        // The class prefix picks the rule: AddApplicationValidator.validateAddApp trims and needs
        // three characters, so '  ab ' gets this message, while Validator.validateAddApp asks for
        // six.
        QTest::newRow("same operation name, other class")
            << QStringList { "AddApplicationValidator.validateAddApp", "  ab " }
            << "must be more than 2 characters";
        QTest::newRow("persian text")
            << QStringList { "AddApplicationValidator.validateFullName", u"علی رضایی"_qs } << "";
        // Form rules take '--field value' pairs; a field given as empty text counts as present and
        // is reported as required, while a field not named at all is skipped, as the next row
        // shows.
        QTest::newRow("sign-up fields") << QStringList { "Validator.signUpValidateAllFields",
            "--userNameController", "", "--passwordController", "" }
                                        << "Username is required.";
        QTest::newRow("absent fields are skipped") << QStringList {
            "Validator.signUpValidateAllFields", "--passwordController", "Abcdef!1"
        } << "";
        QTest::newRow("no fields")
            << QStringList { "AddApplicationValidator.addApplicationAllFields" } << "";
        // After a field flag, the next argument is its value even if it looks like a flag, so the
        // URL here is '--descriptionController' and fails the https prefix.
        QTest::newRow("option-like text is a value")
            << QStringList { "AddApplicationValidator.addApplicationAllFields",
                   "--appUrlController", "--descriptionController" }
            << "URL must start with \"https://\" ";
        QTest::newRow("application fields") << QStringList {
            "AddApplicationValidator.addApplicationAllFields", "--appUrlController", "http://x",
            "--addApplicationNameController", "My App", "--descriptionController", ""
        } << "URL must start with \"https://\" ";
    }
    void printsMessage()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const Run r = run(args);
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        QVERIFY(r.out.endsWith('\n'));
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(r.out, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        // The object must have exactly this one key, so any extra key in the output fails the row.
        QCOMPARE(doc.object().keys(), QStringList { QStringLiteral("message") });
        QCOMPARE(doc.object().value(QStringLiteral("message")).toString(), message);
    }

    void refusesBadUse_data()
    {
        QTest::addColumn<QStringList>("args");
        // Each row is a misuse: no rule, a rule unknown to its class, a missing or extra text, a
        // field that is unknown or belongs to the other form, a field flag with no value, or the
        // same field given twice.
        QTest::newRow("no rule") << QStringList {};
        QTest::newRow("unknown rule") << QStringList { "Validator.validateNothing", "x" };
        QTest::newRow("rule of the wrong class")
            << QStringList { "AddApplicationValidator.validateEmail", "x" };
        QTest::newRow("missing text") << QStringList { "Validator.validateEmail" };
        QTest::newRow("extra text") << QStringList { "Validator.validateEmail", "a@b.co", "x" };
        QTest::newRow("unknown field")
            << QStringList { "Validator.signUpValidateAllFields", "--nameController", "x" };
        QTest::newRow("field of the other form")
            << QStringList { "Validator.signUpValidateAllFields", "--appUrlController",
                   "https://x" };
        QTest::newRow("field without text")
            << QStringList { "Validator.signUpValidateAllFields", "--userNameController" };
        QTest::newRow("field twice")
            << QStringList { "AddApplicationValidator.addApplicationAllFields",
                   "--appUrlController", "https://a", "--appUrlController", "x" };
    }
    void refusesBadUse()
    {
        QFETCH(QStringList, args);
        const Run r = run(args);
        QVERIFY(r.exitCode > 0);
        QVERIFY(r.out.isEmpty());
        QVERIFY(r.err.startsWith("quillet-cli: "));
    }
};

// Registers the class under the name ValidateCliTest for the shared test main.
QUILLET_TEST(ValidateCliTest)
#include "ValidateCliTest.moc"

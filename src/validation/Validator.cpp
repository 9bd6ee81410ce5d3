/*
 * Implements the account-field rules and the sign-up form check. recognizeInputType labels a text
 * by trying three anchored patterns in order, and the two combined validators dispatch on that
 * label to validateEmail, validatePhoneNumber or validateUserName. signUpValidateAllFields first
 * reports any set but empty field, then the reset code, then runs the per-field rules in order and
 * stops at the first message. Every pattern is a function-local static, compiled on first use and
 * reused.
 */
#include "validation/Validator.h"

#include "validation/ValidationPatterns.h"

#include <QRegularExpression>

using ValidationPatterns::matches;
using ValidationPatterns::whole;

QString Validator::recognizeInputType(const QString &text)
{
    static const QRegularExpression gmail = whole(QStringLiteral("[a-zA-Z0-9._%+-]+@gmail\\.com"));
    static const QRegularExpression phone = whole(QStringLiteral("\\+?[0-9]{10,15}"));
    static const QRegularExpression userName = whole(QStringLiteral("[a-zA-Z0-9._%+-]+"));
    if (matches(gmail, text))
        return QStringLiteral("email");
    if (matches(phone, text))
        return QStringLiteral("phone");
    if (matches(userName, text))
        return QStringLiteral("username");
    return QStringLiteral("Invalid input");
}

QString Validator::signUpValidateAllFields(const Fields &fields)
{
    const auto empty
        = [](const std::optional<QString> &field) { return field && field->isEmpty(); };

    if (empty(fields.userNameController))
        return QStringLiteral("Username is required.");
    if (empty(fields.emailOrPhoneController))
        return QStringLiteral("email or phone is required.");
    if (empty(fields.emailOrPhoneNumberUserNameController))
        return QStringLiteral("Email or phone number or userName is required.");
    if (empty(fields.passwordController))
        return QStringLiteral("Password is required.");
    if (empty(fields.confirmPasswordController))
        return QStringLiteral("Confirm password is required.");
    // A set reset code is checked before the rule pass, so a bad code is reported ahead of a bad
    // username.
    if (fields.resetPasswordCodeController) {
        if (fields.resetPasswordCodeController->isEmpty())
            return QStringLiteral("Verification code is required.");
        if (QString message = validateVerificationCode(*fields.resetPasswordCodeController);
            !message.isEmpty())
            return message;
    }

    // Each rule runs only when the ones before it passed.
    const auto check = [](const std::optional<QString> &field, QString (*rule)(const QString &)) {
        return field ? rule(*field) : QString();
    };
    QString message = check(fields.userNameController, validateUserName);
    if (message.isEmpty())
        message = check(fields.emailOrPhoneController, validatorEmailPhone);
    if (message.isEmpty())
        message = check(fields.emailOrPhoneNumberUserNameController, validatorUserNameEmailPhone);
    if (message.isEmpty())
        message = check(fields.passwordController, validatePassword);
    // The passwords are compared only when both fields are set and every earlier rule passed.
    if (message.isEmpty() && fields.passwordController && fields.confirmPasswordController)
        message = validateConfirmPassword(
            *fields.passwordController, *fields.confirmPasswordController);
    return message;
}

// These patterns are not anchored, so one match anywhere in the text suffices: "Abcdefg1!" passes
// every check, while "abcdefg1!" fails on the uppercase one.
QString Validator::validatePassword(const QString &text)
{
    // By Unicode category: "Ä" is a capital as much as "A".
    static const QRegularExpression upper(QStringLiteral("\\p{Lu}"));
    static const QRegularExpression lower(QStringLiteral("\\p{Ll}"));
    // Only ASCII digits count, and only the listed symbols count as special: "_" or "-" do not.
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    static const QRegularExpression special(QStringLiteral("[!@#$%^&*(),.?\":{}|<>]"));
    if (text.isEmpty())
        return QStringLiteral("Password cannot be empty");
    // size() counts UTF-16 code units, so 8 is the smallest length that passes.
    if (text.size() < 8)
        return QStringLiteral("Password must be at least 8 characters");
    if (!matches(upper, text))
        return QStringLiteral("Password must contain at least one uppercase letter");
    if (!matches(lower, text))
        return QStringLiteral("Password must contain at least one lowercase letter");
    if (!matches(digit, text))
        return QStringLiteral("Password must contain at least one number");
    if (!matches(special, text))
        return QStringLiteral("Password must contain at least one special character");
    return QString();
}

QString Validator::validateConfirmPassword(const QString &password, const QString &confirmation)
{
    // An empty confirmation gets its own message before the exact, case-sensitive comparison.
    if (confirmation.isEmpty())
        return QStringLiteral("Please confirm your password");
    if (confirmation == password)
        return QString();
    return QStringLiteral("Passwords do not match");
}

QString Validator::validateUserName(const QString &text)
{
    static const QRegularExpression allowed = whole(QStringLiteral("[a-zA-Z0-9._]+"));
    if (text.isEmpty())
        return QStringLiteral("Username cannot be empty");
    // Lengths 4 to 30 pass, both ends included: "abc" fails and a 30-character name passes.
    if (text.size() < 4)
        return QStringLiteral("Username must be at least 4 characters");
    if (text.size() > 30)
        return QStringLiteral("Username must be under 30 characters");
    // A plain space gets this specific message; any other white space falls through to the
    // pattern's general message.
    if (text.contains(QLatin1Char(' ')))
        return QStringLiteral("Spaces are not allowed in the username");
    if (!matches(allowed, text))
        return QStringLiteral("Only English letters, numbers, \".\", and \"_\" are allowed");
    return QString();
}

QString Validator::validateEmail(const QString &text)
{
    static const QRegularExpression address
        = whole(QStringLiteral("[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}"));
    if (text.isEmpty())
        return QStringLiteral("Email cannot be empty");
    if (!matches(address, text))
        return QStringLiteral("Enter a valid email");
    return QString();
}

QString Validator::validatePhoneNumber(const QString &text)
{
    // Without Unicode properties \d is ASCII only, so Persian digits are refused.
    static const QRegularExpression digits = whole(QStringLiteral("\\d{11}"));
    if (text.isEmpty())
        return QStringLiteral("Phone number cannot be empty");
    // The prefix is tested before the length, so "9123" gets the prefix message; "09 12345678" has
    // 11 characters and reaches the digit check, which it fails.
    if (!text.startsWith(QLatin1String("09")))
        return QStringLiteral("Phone number must start with \"09\"");
    if (text.size() != 11)
        return QStringLiteral("Phone number must be exactly 11 digits");
    if (!matches(digits, text))
        return QStringLiteral("Phone number must contain only digits");
    return QString();
}

QString Validator::validateVerificationCode(const QString &text)
{
    static const QRegularExpression digits = whole(QStringLiteral("\\d{5}"));
    if (text.isEmpty())
        return QStringLiteral("Verification code cannot be empty");
    // "12a45" passes the length check and fails the digit check.
    if (text.size() != 5)
        return QStringLiteral("Verification code must be exactly 5 digits");
    if (!matches(digits, text))
        return QStringLiteral("Verification code must contain only digits");
    return QString();
}

QString Validator::validatorUserNameEmailPhone(const QString &text)
{
    // A text of 10 to 15 digits is labelled phone and must then pass the phone rule:
    // "+989121234567" gets the "09" prefix message.
    const QString kind = recognizeInputType(text);
    if (kind == QLatin1String("username"))
        return validateUserName(text);
    if (kind == QLatin1String("email"))
        return validateEmail(text);
    if (kind == QLatin1String("phone"))
        return validatePhoneNumber(text);
    return QStringLiteral("Invalid input. Please enter a valid username, email, or phone number");
}

QString Validator::validatorEmailPhone(const QString &text)
{
    const QString kind = recognizeInputType(text);
    // A text labelled username gets the invalid-input message here, because only email and phone
    // are accepted.
    if (kind == QLatin1String("email"))
        return validateEmail(text);
    if (kind == QLatin1String("phone"))
        return validatePhoneNumber(text);
    return QStringLiteral("Invalid input. Please enter a valid  email, or phone number");
}

QString Validator::validateAddApp(const QString &text)
{
    static const QRegularExpression allowed = whole(QStringLiteral("[a-zA-Z0-9]+"));
    // Lengths 6 to 30 pass, both ends included; the length is checked first, so "ab-c" gets the
    // length message rather than the character one.
    if (text.size() < 6)
        return QStringLiteral("Application name must be at least 6 characters");
    if (text.size() > 30)
        return QStringLiteral("Application name must be under 30 characters");
    if (!matches(allowed, text))
        return QStringLiteral("Application name can only contain English letters and numbers");
    return QString();
}

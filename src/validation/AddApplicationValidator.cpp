/*
 * Checks the text fields of an add-application form and returns the message of the first failing
 * rule, or an empty string when all pass. addApplicationAllFields works in passes: every set field
 * is tested for emptiness in a fixed order, then a given description goes through its rule, then
 * each set field goes through its own rule in a second fixed order, stopping at the first message.
 * Fields left unset in Fields are skipped by every pass. The single rules can also be called on
 * their own.
 */
#include "validation/AddApplicationValidator.h"

#include "validation/ValidationPatterns.h"
#include "validation/Validator.h"

#include <QRegularExpression>

using ValidationPatterns::matches;
using ValidationPatterns::whole;

namespace {

// Persian (the Arabic-script block), English letters, digits and white space. Unicode
// properties make \s take every white-space character, not only the ASCII ones.
const QRegularExpression &persianOrEnglish()
{
    // A function-local static, so it is compiled on the first call and shared by the card name and
    // description rules; whole() anchors it, so every character must be in the class, and an empty
    // text fails because + needs one character.
    static const QRegularExpression pattern
        = whole(QStringLiteral("[\\x{0600}-\\x{06FF}a-zA-Z0-9\\s]+"),
            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

} // namespace

QString AddApplicationValidator::addApplicationAllFields(const Fields &fields)
{
    // True only for a set field holding ""; an unset field is skipped, and a text of one space is
    // not empty here and goes on to its rule.
    const auto empty
        = [](const std::optional<QString> &field) { return field && field->isEmpty(); };

    if (empty(fields.cardNameController))
        return QStringLiteral("CardName is required.");
    if (empty(fields.cardNumberController))
        return QStringLiteral("CardNumber is required.");
    if (empty(fields.phoneNumberController))
        return QStringLiteral("PhoneNumber is required.");
    if (empty(fields.addApplicationNameController))
        return QStringLiteral("Application Name is required.");
    if (empty(fields.telegramIdController))
        return QStringLiteral("Telegram ID is required.");
    if (empty(fields.fullNameController))
        return QStringLiteral("Full Name is required.");
    if (empty(fields.appUrlController))
        return QStringLiteral("Application Url is required.");
    // The description is optional: only a given one is checked.
    if (fields.descriptionController && !fields.descriptionController->isEmpty()) {
        // This runs after every required check but before the rule pass, so a bad description is
        // reported ahead of, for example, a bad card number.
        if (QString message = validateDescription(*fields.descriptionController);
            !message.isEmpty())
            return message;
    }

    // The rule order differs from the required order: the application name is fourth above but
    // sixth here, so with a bad card name and a bad application name the card name message wins.
    const auto check = [](const std::optional<QString> &field, QString (*rule)(const QString &)) {
        return field ? rule(*field) : QString();
    };
    QString message = check(fields.cardNameController, validateCardName);
    if (message.isEmpty())
        message = check(fields.cardNumberController, validateCardNumber);
    if (message.isEmpty())
        message = check(fields.phoneNumberController, Validator::validatePhoneNumber);
    if (message.isEmpty())
        message = check(fields.telegramIdController, validateTelegramId);
    if (message.isEmpty())
        message = check(fields.fullNameController, validateFullName);
    if (message.isEmpty())
        message = check(fields.addApplicationNameController, validateAddApp);
    if (message.isEmpty())
        message = check(fields.appUrlController, validateAppUrl);
    return message;
}

QString AddApplicationValidator::validateAppUrl(const QString &text)
{
    if (text.startsWith(QLatin1String("https://")))
        return QString();
    return QStringLiteral("URL must start with \"https://\" ");
}

QString AddApplicationValidator::validateAddApp(const QString &text)
{
    // The hyphen is last in the class, so it is a literal, not a range.
    static const QRegularExpression allowed = whole(QStringLiteral("[a-zA-Z0-9 _-]+"));
    // Length and characters are judged on the trimmed copy: "  ab  " becomes "ab" and gets the
    // length message, while " abc " passes although the caller's text keeps its spaces.
    const QString name = text.trimmed();
    if (name.isEmpty())
        return QStringLiteral("cannot be empty");
    if (name.size() < 3)
        return QStringLiteral("must be more than 2 characters");
    if (!matches(allowed, name))
        return QStringLiteral(
            "can only contain English letters, numbers, spaces, underscores, and hyphens");
    return QString();
}

QString AddApplicationValidator::validateFullName(const QString &text)
{
    static const QRegularExpression letters
        = whole(QStringLiteral("[\\p{L}\\s]+"), QRegularExpression::UseUnicodePropertiesOption);
    // An empty text fails here because + needs at least one character.
    if (!matches(letters, text))
        return QStringLiteral("Full name can only contain letters and spaces");
    return QString();
}

QString AddApplicationValidator::validateTelegramId(const QString &text)
{
    // Only the first character is looked at, so "@" alone passes.
    if (text.startsWith(QLatin1Char('@')))
        return QString();
    return QStringLiteral("Telegram ID must start with \"@\"");
}

QString AddApplicationValidator::validateCardNumber(const QString &text)
{
    // Without Unicode properties \d is ASCII only, and spaces or dashes are refused: "1234 5678
    // 9012 3456" fails.
    static const QRegularExpression digits = whole(QStringLiteral("\\d{16}"));
    if (!matches(digits, text))
        return QStringLiteral("Card number must be exactly 16 digits");
    return QString();
}

QString AddApplicationValidator::validateCardName(const QString &text)
{
    // size() counts UTF-16 code units; 200 passes and 201 fails, and the length is checked before
    // the characters.
    if (text.size() > 200)
        return QStringLiteral("card Name must be under 200 characters");
    if (!matches(persianOrEnglish(), text))
        return QStringLiteral(
            "card Name can only contain Persian, English letters, numbers, and spaces");
    return QString();
}

QString AddApplicationValidator::validateDescription(const QString &text)
{
    if (text.size() > 200)
        return QStringLiteral("Description must be under 200 characters");
    if (!matches(persianOrEnglish(), text))
        return QStringLiteral(
            "Description can only contain Persian, English letters, numbers, and spaces");
    return QString();
}

/*
 * Implements the validate command: the first argument names a validator rule, the remaining ones
 * are its input, and the validator's message is printed as a JSON object with a message member.
 * Most rules are looked up in a static table. Each entry there carries the allowed number of texts
 * and a wrapper that passes the first and second text on. The two all-fields rules instead take
 * "--field TEXT" pairs. These are written into a Fields struct through member pointers and handed
 * to the matching validator. Unknown rules, wrong text counts and bad field options go to fail
 * with a description.
 */
#include "cli/CliCommands.h"
#include "common/JsonText.h"
#include "validation/AddApplicationValidator.h"
#include "validation/Validator.h"

#include <QHash>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

namespace Cli {

namespace {

// A missing text reaches the rule as a null QString, which the rules treat as absent.
struct Rule
{
    // Fewest texts after the rule name that the rule accepts; validate() checks this and maxTexts
    // before calling run.
    qsizetype minTexts;
    qsizetype maxTexts;
    // Receives the first and second text; a text that was not given arrives as a null QString.
    std::function<QString(const QString &, const QString &)> run;
};

// Wraps a one-argument validator: maxTexts is fixed at 1 and the second text is dropped. A
// minTexts of 0 lets the rule run with no text at all, so it receives a null QString.
Rule single(QString (*rule)(const QString &), qsizetype minTexts = 1)
{
    return { minTexts, 1, [rule](const QString &text, const QString &) { return rule(text); } };
}

const QHash<QString, Rule> &singleRules()
{
    // Built once, on the first call. Keys are "Class.method". validateConfirmPassword is the only
    // entry that takes both texts, 1 to 2 of them.
    static const QHash<QString, Rule> rules = {
        { QStringLiteral("Validator.recognizeInputType"), single(Validator::recognizeInputType) },
        { QStringLiteral("Validator.validatePassword"), single(Validator::validatePassword, 0) },
        { QStringLiteral("Validator.validateConfirmPassword"),
            { 1, 2, Validator::validateConfirmPassword } },
        { QStringLiteral("Validator.validateUserName"), single(Validator::validateUserName, 0) },
        { QStringLiteral("Validator.validateEmail"), single(Validator::validateEmail) },
        { QStringLiteral("Validator.validatePhoneNumber"), single(Validator::validatePhoneNumber) },
        { QStringLiteral("Validator.validateVerificationCode"),
            single(Validator::validateVerificationCode) },
        { QStringLiteral("Validator.validatorUserNameEmailPhone"),
            single(Validator::validatorUserNameEmailPhone) },
        { QStringLiteral("Validator.validatorEmailPhone"), single(Validator::validatorEmailPhone) },
        { QStringLiteral("Validator.validateAddApp"), single(Validator::validateAddApp) },
        { QStringLiteral("AddApplicationValidator.validateAppUrl"),
            single(AddApplicationValidator::validateAppUrl) },
        { QStringLiteral("AddApplicationValidator.validateAddApp"),
            single(AddApplicationValidator::validateAddApp) },
        { QStringLiteral("AddApplicationValidator.validateFullName"),
            single(AddApplicationValidator::validateFullName) },
        { QStringLiteral("AddApplicationValidator.validateTelegramId"),
            single(AddApplicationValidator::validateTelegramId) },
        { QStringLiteral("AddApplicationValidator.validateCardNumber"),
            single(AddApplicationValidator::validateCardNumber) },
        { QStringLiteral("AddApplicationValidator.validateCardName"),
            single(AddApplicationValidator::validateCardName) },
        { QStringLiteral("AddApplicationValidator.validateDescription"),
            single(AddApplicationValidator::validateDescription) },
    };
    return rules;
}

// Pointer to an optional<QString> member of a Fields struct, so one parser can fill either struct
// through a name table.
template <typename Fields> using FieldMember = std::optional<QString> Fields::*;

// Reads "--fieldName TEXT" pairs. The texts are taken as they stand, so a text that starts with
// "-" is never mistaken for an option.
template <typename Fields>
std::optional<Fields> parseFields(
    const QStringList &args, const QHash<QString, FieldMember<Fields>> &names, QString &error)
{
    Fields fields;
    // Steps two at a time: the option sits at i and its text at i+1. For example,
    // ["--passwordController", "x", "--userNameController"] fails at i=2 with "missing text
    // after".
    for (qsizetype i = 0; i < args.size(); i += 2) {
        const QString &option = args.at(i);
        // An argument without the "--" prefix maps to cend() and is reported as an unknown field
        // option.
        const auto member = option.startsWith(QLatin1String("--")) ? names.constFind(option.mid(2))
                                                                   : names.cend();
        if (member == names.cend()) {
            error = QStringLiteral("unknown field option: ") + option;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = QStringLiteral("missing text after ") + option;
            return std::nullopt;
        }
        std::optional<QString> &field = fields.*(member.value());
        // An engaged optional means the option was seen before. This holds even for an empty text,
        // because an empty QString still engages it.
        if (field) {
            error = QStringLiteral("field given twice: ") + option;
            return std::nullopt;
        }
        // Options that are never given leave their member as nullopt.
        field = args.at(i + 1);
    }
    return fields;
}

// Returns nullopt, with error set, only when parsing fails; otherwise it returns the validator's
// message.
std::optional<QString> signUpFields(const QStringList &args, QString &error)
{
    using F = Validator::Fields;
    static const QHash<QString, FieldMember<F>> names = {
        { QStringLiteral("userNameController"), &F::userNameController },
        { QStringLiteral("emailOrPhoneController"), &F::emailOrPhoneController },
        { QStringLiteral("emailOrPhoneNumberUserNameController"),
            &F::emailOrPhoneNumberUserNameController },
        { QStringLiteral("passwordController"), &F::passwordController },
        { QStringLiteral("confirmPasswordController"), &F::confirmPasswordController },
        { QStringLiteral("resetPasswordCodeController"), &F::resetPasswordCodeController },
    };
    // Stops before validation on any parse error, so the validator never sees a half-filled
    // struct.
    const std::optional<F> fields = parseFields(args, names, error);
    if (!fields)
        return std::nullopt;
    return Validator::signUpValidateAllFields(*fields);
}

// Same scheme as signUpFields, with the AddApplicationValidator field names.
std::optional<QString> addApplicationFields(const QStringList &args, QString &error)
{
    using F = AddApplicationValidator::Fields;
    static const QHash<QString, FieldMember<F>> names = {
        { QStringLiteral("addApplicationNameController"), &F::addApplicationNameController },
        { QStringLiteral("appUrlController"), &F::appUrlController },
        { QStringLiteral("cardNameController"), &F::cardNameController },
        { QStringLiteral("cardNumberController"), &F::cardNumberController },
        { QStringLiteral("descriptionController"), &F::descriptionController },
        { QStringLiteral("fullNameController"), &F::fullNameController },
        { QStringLiteral("phoneNumberController"), &F::phoneNumberController },
        { QStringLiteral("telegramIdController"), &F::telegramIdController },
    };
    const std::optional<F> fields = parseFields(args, names, error);
    if (!fields)
        return std::nullopt;
    return AddApplicationValidator::addApplicationAllFields(*fields);
}

// Always exits with 0, whatever the message says, so the caller must read the message to learn the
// outcome.
int printMessage(const QString &message)
{
    printJson(Json { { "message", JsonText::fromQString(message) } });
    return 0;
}

} // namespace

int validate(const QStringList &args)
{
    // With no arguments there is not even a rule name to look up.
    if (args.isEmpty())
        return fail(QStringLiteral("usage: validate RULE TEXT [TEXT2]"));
    const QString rule = args.first();
    const QStringList texts = args.mid(1);

    // These two rules are not in the table, so they must be handled before the lookup.
    if (rule == QLatin1String("Validator.signUpValidateAllFields")
        || rule == QLatin1String("AddApplicationValidator.addApplicationAllFields")) {
        QString error;
        // Only the two names above reach this point, so the prefix alone picks the parser.
        const std::optional<QString> message = rule.startsWith(QLatin1String("Validator."))
            ? signUpFields(texts, error)
            : addApplicationFields(texts, error);
        return message ? printMessage(*message) : fail(error);
    }

    const auto it = singleRules().constFind(rule);
    if (it == singleRules().cend())
        return fail(QStringLiteral("unknown rule: ") + rule);
    // For example, validateConfirmPassword with 3 texts fails with "takes 1 to 2 text(s), got 3",
    // and validateEmail with none fails with "takes 1 text(s), got 0".
    if (texts.size() < it->minTexts || texts.size() > it->maxTexts) {
        return fail(QStringLiteral("%1 takes %2 text(s), got %3")
                        .arg(rule,
                            it->minTexts == it->maxTexts
                                ? QString::number(it->maxTexts)
                                : QStringLiteral("%1 to %2").arg(it->minTexts).arg(it->maxTexts))
                        .arg(texts.size()));
    }
    // QStringList::value returns a null QString past the end, which is how a missing second text
    // reaches run.
    return printMessage(it->run(texts.value(0), texts.value(1)));
}

} // namespace Cli

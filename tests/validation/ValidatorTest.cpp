/*
 * Data-driven QtTest cases for Validator, covering sign-in, sign-up and password-reset rules. Each
 * _data slot builds a table of input text and expected message, where an empty message means
 * accepted, and its paired slot calls one Validator function for each row. Many rows exist to fix
 * which message wins when a text breaks several rules. signUpValidateAllFields takes a Fields
 * struct whose set members choose the form being checked. The class registers itself through
 * QUILLET_TEST for the shared test main.
 */
#include "validation/Validator.h"

#include "TestRegistry.h"

#include <QTest>

// Lets a Validator::Fields value travel through a QTest data column into QFETCH.
Q_DECLARE_METATYPE(Validator::Fields)

namespace {

// Thin wrapper over QString::repeated, used for the length boundary rows; repeated("a", 31) gives
// 31 'a' characters.
QString repeated(const QString &unit, int times)
{
    return unit.repeated(times);
}

} // namespace

class ValidatorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Expected kinds are 'email', 'phone', 'username' or the text 'Invalid input'. An email has to
    // be a gmail.com address that matches over the whole text and is case-sensitive: a domain in
    // capitals, another domain, extra text after it or a trailing newline are all invalid.
    void recognizeInputType_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kind");
        QTest::newRow("gmail address") << "jo.doe+ads_1@gmail.com"
                                       << "email";
        QTest::newRow("gmail domain in capitals") << "jo@GMAIL.com"
                                                  << "Invalid input";
        QTest::newRow("other domain") << "jo@yahoo.com"
                                      << "Invalid input";
        QTest::newRow("gmail then more") << "jo@gmail.com.evil"
                                         << "Invalid input";
        // The rows put a phone at an optional '+' and then 10 to 15 ASCII digits: ten and fifteen
        // digits are phones, nine and sixteen digits fall back to username, and Persian digits are
        // invalid.
        QTest::newRow("ten digits from 09") << "0912345678"
                                            << "phone";
        QTest::newRow("plus and eleven digits") << "+98912345678"
                                                << "phone";
        QTest::newRow("fifteen digits") << repeated("1", 15) << "phone";
        QTest::newRow("sixteen digits") << repeated("1", 16) << "username";
        QTest::newRow("nine digits") << repeated("1", 9) << "username";
        // Two letters already count as the username kind, though validateUserName wants four; a
        // space or Persian letters make the text invalid.
        QTest::newRow("two letters") << "ab"
                                     << "username";
        QTest::newRow("letters with space") << "a b"
                                            << "Invalid input";
        QTest::newRow("trailing newline") << "jo@gmail.com\n"
                                          << "Invalid input";
        QTest::newRow("persian letters") << u"علی"_qs << "Invalid input";
        QTest::newRow("persian digits") << u"۰۹۱۲۳۴۵۶۷۸۹"_qs << "Invalid input";
        QTest::newRow("empty") << ""
                               << "Invalid input";
    }
    void recognizeInputType()
    {
        QFETCH(QString, text);
        QFETCH(QString, kind);
        QCOMPARE(Validator::recognizeInputType(text), kind);
    }

    void validatePassword_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // A null QString and an empty one get the same message.
        QTest::newRow("absent") << QString() << "Password cannot be empty";
        QTest::newRow("empty") << ""
                               << "Password cannot be empty";
        // Length is checked before the character classes.
        QTest::newRow("seven, all kinds") << "Ab1!xyz"
                                          << "Password must be at least 8 characters";
        // Each of the following rows is eight characters and lacks exactly one class, so it
        // isolates that class's message.
        QTest::newRow("no uppercase") << "abcdef1!"
                                      << "Password must contain at least one uppercase letter";
        QTest::newRow("no lowercase") << "ABCDEF1!"
                                      << "Password must contain at least one lowercase letter";
        QTest::newRow("no digit") << "Abcdefg!"
                                  << "Password must contain at least one number";
        // The number rule accepts ASCII digits only, since Persian digits do not satisfy it,
        // whereas the letter rules go by Unicode case, as the rows further down show.
        QTest::newRow("persian digits only")
            << u"Abcdefg!۱۲"_qs << "Password must contain at least one number";
        QTest::newRow("no special") << "Abcdefg1"
                                    << "Password must contain at least one special character";
        // A hyphen is not in the special set, while '!', '"', '^' and '|' are.
        QTest::newRow("hyphen is not special")
            << "Abcdef-1"
            << "Password must contain at least one special character";
        QTest::newRow("exclamation mark") << "Abcdef!1"
                                          << "";
        QTest::newRow("double quote") << "Abcdef\"1"
                                      << "";
        QTest::newRow("caret") << "Abcdef^1"
                               << "";
        QTest::newRow("pipe") << "Abcdef|1"
                              << "";
        // Letters count by their Unicode category, not only A to Z.
        QTest::newRow("German capitals and small letters") << u"ÄÖÜäöü1!"_qs << "";
        // 'Σσ12345!' is exactly eight characters with a capital and a small sigma, so one Greek
        // pair satisfies both case rules.
        QTest::newRow("Greek") << u"Σσ12345!"_qs << "";
        // Small umlauts alone break only the uppercase rule, and capitals alone break only the
        // lowercase one.
        QTest::newRow("small umlauts only") << u"äöüäöü1!"_qs
                                            << "Password must contain at least one uppercase letter";
        QTest::newRow("capital umlauts only") << u"ÄÖÜÄÖÜ1!"_qs
                                              << "Password must contain at least one lowercase letter";
    }
    void validatePassword()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QCOMPARE(Validator::validatePassword(text), message);
    }

    void validateConfirmPassword_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("message");
        // A null or empty confirmation asks for it; any other difference, case or a trailing space
        // included, is a mismatch, so the comparison is exact with no trimming.
        QTest::newRow("absent") << "Abcdef!1" << QString() << "Please confirm your password";
        QTest::newRow("empty") << "Abcdef!1"
                               << ""
                               << "Please confirm your password";
        QTest::newRow("equal") << "Abcdef!1"
                               << "Abcdef!1"
                               << "";
        QTest::newRow("differs in case") << "Abcdef!1"
                                         << "abcdef!1"
                                         << "Passwords do not match";
        QTest::newRow("trailing space") << "Abcdef!1"
                                        << "Abcdef!1 "
                                        << "Passwords do not match";
    }
    void validateConfirmPassword()
    {
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, message);
        QCOMPARE(Validator::validateConfirmPassword(password, confirmation), message);
    }

    void validateUserName_data()
    {
        const QString onlyEnglish
            = QStringLiteral("Only English letters, numbers, \".\", and \"_\" are allowed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // The checks run in this order: empty, length 4 to 30, spaces, then the character set.
        // Four spaces are four characters, so they pass the length check and get the space
        // message.
        QTest::newRow("absent") << QString() << "Username cannot be empty";
        QTest::newRow("three letters") << "abc"
                                       << "Username must be at least 4 characters";
        QTest::newRow("four letters") << "abcd"
                                      << "";
        // Thirty characters pass and thirty-one fail, so the 'under 30' message still allows
        // exactly 30.
        QTest::newRow("thirty letters") << repeated("a", 30) << "";
        QTest::newRow("thirty-one letters")
            << repeated("a", 31) << "Username must be under 30 characters";
        QTest::newRow("dot and underscore") << "jo.doe_1"
                                            << "";
        QTest::newRow("space") << "ab cd"
                               << "Spaces are not allowed in the username";
        QTest::newRow("only spaces") << "    "
                                     << "Spaces are not allowed in the username";
        // Length wins over the space.
        QTest::newRow("long with space") << repeated("a", 30) + " "
                                         << "Username must be under 30 characters";
        // Anything outside ASCII letters, digits, '.' and '_' gets this message, including a
        // hyphen, Persian letters, mixed scripts and a tab, which is not treated as a space.
        QTest::newRow("hyphen") << "ab-cd" << onlyEnglish;
        QTest::newRow("persian") << u"کاربرما"_qs << onlyEnglish;
        QTest::newRow("mixed scripts") << u"userکاربر"_qs << onlyEnglish;
        QTest::newRow("tab") << "ab\tcd" << onlyEnglish;
    }
    void validateUserName()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QCOMPARE(Validator::validateUserName(text), message);
    }

    void validateEmail_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Any domain passes here, unlike in recognizeInputType, but the top-level part needs two
        // characters or more, the local part must be ASCII, and the whole text must match, so a
        // trailing newline fails.
        QTest::newRow("empty") << ""
                               << "Email cannot be empty";
        QTest::newRow("any domain") << "jo.doe@example.co"
                                    << "";
        QTest::newRow("one-letter top level") << "jo@example.c"
                                              << "Enter a valid email";
        QTest::newRow("no at sign") << "jo.example.com"
                                    << "Enter a valid email";
        QTest::newRow("trailing newline") << "jo@example.com\n"
                                          << "Enter a valid email";
        QTest::newRow("persian local part") << u"علی@example.com"_qs << "Enter a valid email";
    }
    void validateEmail()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QCOMPARE(Validator::validateEmail(text), message);
    }

    void validatePhoneNumber_data()
    {
        const QString startsWith = QStringLiteral("Phone number must start with \"09\"");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // The checks run in this order: empty, '09' prefix, exactly 11 characters, ASCII digits.
        // '09' followed by nine Persian digits has the right prefix and length, so it reaches the
        // digit rule; the international form fails at the prefix.
        QTest::newRow("empty") << ""
                               << "Phone number cannot be empty";
        QTest::newRow("valid") << "09123456789"
                               << "";
        QTest::newRow("ten digits from 9") << "9123456789" << startsWith;
        QTest::newRow("international") << "+989123456789" << startsWith;
        QTest::newRow("persian digits") << u"۰۹۱۲۳۴۵۶۷۸۹"_qs << startsWith;
        QTest::newRow("twelve digits") << "091234567890"
                                       << "Phone number must be exactly 11 digits";
        QTest::newRow("ten digits") << "0912345678"
                                    << "Phone number must be exactly 11 digits";
        // '0912345678a' and '0912 345678' are both 11 characters, so only the digit rule is left
        // to fail.
        QTest::newRow("letter at end") << "0912345678a"
                                       << "Phone number must contain only digits";
        QTest::newRow("persian digits after 09")
            << u"09۱۲۳۴۵۶۷۸۹"_qs << "Phone number must contain only digits";
        QTest::newRow("space inside") << "0912 345678"
                                      << "Phone number must contain only digits";
    }
    void validatePhoneNumber()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QCOMPARE(Validator::validatePhoneNumber(text), message);
    }

    void validateVerificationCode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // The checks run in this order: empty, exactly 5 characters, ASCII digits. A leading zero
        // is kept, so '01234' passes, while '12a45' and five Persian digits have the right length
        // and fail only the digit rule.
        QTest::newRow("empty") << ""
                               << "Verification code cannot be empty";
        QTest::newRow("valid") << "01234"
                               << "";
        QTest::newRow("four digits") << "1234"
                                     << "Verification code must be exactly 5 digits";
        QTest::newRow("six digits") << "123456"
                                    << "Verification code must be exactly 5 digits";
        QTest::newRow("letter") << "12a45"
                                << "Verification code must contain only digits";
        QTest::newRow("persian digits")
            << u"۱۲۳۴۵"_qs << "Verification code must contain only digits";
    }
    void validateVerificationCode()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QCOMPARE(Validator::validateVerificationCode(text), message);
    }

    // Each text is sorted the way recognizeInputType sorts it and then judged by that kind's own
    // rule: '0912345678' is a phone kind but fails the 11-character rule, 'ab' is a username kind
    // that fails the 4-character minimum, and text of no kind gets one combined message.
    void validatorUserNameEmailPhone_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Too short to be a phone number, so it is judged as a user name.
        QTest::newRow("four digits") << "1234"
                                     << "";
        QTest::newRow("user name") << "jo.doe"
                                   << "";
        QTest::newRow("short user name") << "ab"
                                         << "Username must be at least 4 characters";
        QTest::newRow("user name with plus")
            << "jo+doe"
            << "Only English letters, numbers, \".\", and \"_\" are allowed";
        QTest::newRow("gmail") << "jo@gmail.com"
                               << "";
        QTest::newRow("phone") << "09123456789"
                               << "";
        QTest::newRow("ten-digit phone") << "0912345678"
                                         << "Phone number must be exactly 11 digits";
        QTest::newRow("other domain")
            << "jo@yahoo.com"
            << "Invalid input. Please enter a valid username, email, or phone number";
        QTest::newRow("empty")
            << ""
            << "Invalid input. Please enter a valid username, email, or phone number";
    }
    void validatorUserNameEmailPhone()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QCOMPARE(Validator::validatorUserNameEmailPhone(text), message);
    }

    void validatorEmailPhone_data()
    {
        // The same sorting without usernames: a plain username is invalid here, and
        // '+989123456789' is a phone kind that then fails the '09' prefix.
        const QString invalid
            = QStringLiteral("Invalid input. Please enter a valid  email, or phone number");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("gmail") << "jo@gmail.com"
                               << "";
        QTest::newRow("phone") << "09123456789"
                               << "";
        QTest::newRow("international phone") << "+989123456789"
                                             << "Phone number must start with \"09\"";
        QTest::newRow("user name") << "jodoe" << invalid;
        QTest::newRow("other domain") << "jo@yahoo.com" << invalid;
    }
    void validatorEmailPhone()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QCOMPARE(Validator::validatorEmailPhone(text), message);
    }

    void validateAddApp_data()
    {
        // Unlike AddApplicationValidator::validateAddApp, empty text gets the six-character
        // minimum instead of its own message; 6 to 30 ASCII letters and digits pass, and a space
        // or Persian letters fail.
        const QString onlyEnglish
            = QStringLiteral("Application name can only contain English letters and numbers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "Application name must be at least 6 characters";
        QTest::newRow("five") << "abcde"
                              << "Application name must be at least 6 characters";
        QTest::newRow("six") << "Abc123"
                             << "";
        QTest::newRow("thirty") << repeated("a", 30) << "";
        QTest::newRow("thirty-one")
            << repeated("a", 31) << "Application name must be under 30 characters";
        QTest::newRow("space") << "my app" << onlyEnglish;
        QTest::newRow("persian") << u"برنامهمن"_qs << onlyEnglish;
    }
    void validateAddApp()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QCOMPARE(Validator::validateAddApp(text), message);
    }

    void signUpValidateAllFields_data()
    {
        using F = Validator::Fields;
        // The members that are set choose the form: identifier and password for login; user name,
        // contact and password for sign-up; password, confirmation and code for reset. Members
        // left out are skipped, which is why an empty Fields passes, while a member set to empty
        // text is reported as required.
        const QString good = QStringLiteral("Abcdef!1");
        QTest::addColumn<Validator::Fields>("fields");
        QTest::addColumn<QString>("message");
        QTest::newRow("no fields") << F {} << "";
        QTest::newRow("login ok") << F { .emailOrPhoneNumberUserNameController = u"jo@gmail.com"_qs,
            .passwordController = good }
                                  << "";
        QTest::newRow("login empty identifier")
            << F { .emailOrPhoneNumberUserNameController = u""_qs, .passwordController = good }
            << "Email or phone number or userName is required.";
        // The login identifier is judged by validatorUserNameEmailPhone, whose message is returned
        // for a non-gmail address.
        QTest::newRow("login other domain") << F {
            .emailOrPhoneNumberUserNameController = u"jo@yahoo.com"_qs, .passwordController = good
        } << "Invalid input. Please enter a valid username, email, or phone number";
        // Only the first missing field is reported.
        QTest::newRow("user name and password empty") << F { .userNameController = u""_qs,
            .emailOrPhoneController = u"x"_qs,
            .passwordController = u""_qs } << "Username is required.";
        // The sign-up contact has its own required message, and it is judged by
        // validatorEmailPhone, so a user name given as the contact is rejected.
        QTest::newRow("sign-up empty contact") << F { .userNameController = u"jodoe"_qs,
            .emailOrPhoneController = u""_qs,
            .passwordController = good } << "email or phone is required.";
        // Every presence check runs before any format check.
        QTest::newRow("presence before format") << F { .userNameController = u"ab"_qs,
            .emailOrPhoneController = u"x"_qs,
            .passwordController = u""_qs } << "Password is required.";
        // With every field present, format messages follow field order, so the too-short user name
        // is reported before the bad contact and password.
        QTest::newRow("format order") << F { .userNameController = u"ab"_qs,
            .emailOrPhoneController = u"x"_qs,
            .passwordController = u"x"_qs }
                                      << "Username must be at least 4 characters";
        QTest::newRow("sign-up contact is a user name") << F { .userNameController = u"jodoe"_qs,
            .emailOrPhoneController = u"jodoe"_qs,
            .passwordController
            = good } << "Invalid input. Please enter a valid  email, or phone number";
        // Four spaces count as present, so the required check passes and the username format rule
        // reports them.
        QTest::newRow("spaces are not empty") << F { .userNameController = u"    "_qs,
            .passwordController = good } << "Spaces are not allowed in the username";
        QTest::newRow("reset ok") << F { .passwordController = good,
            .confirmPasswordController = good,
            .resetPasswordCodeController = u"12345"_qs }
                                  << "";
        // Reset compares the password and its confirmation exactly, so a difference in case alone
        // is a mismatch.
        QTest::newRow("reset confirmation differs in case") << F { .passwordController = good,
            .confirmPasswordController = u"abcdef!1"_qs,
            .resetPasswordCodeController = u"12345"_qs } << "Passwords do not match";
        // An empty confirmation gets the form's required message, not validateConfirmPassword's
        // 'Please confirm your password'.
        QTest::newRow("reset empty confirmation") << F { .passwordController = good,
            .confirmPasswordController = u""_qs,
            .resetPasswordCodeController = u"12345"_qs }
                                                  << "Confirm password is required.";
        QTest::newRow("reset empty code") << F { .passwordController = good,
            .confirmPasswordController = good,
            .resetPasswordCodeController = u""_qs }
                                          << "Verification code is required.";
        // The code's own rule belongs to the presence pass, so it beats a weak password.
        QTest::newRow("bad code before weak password") << F { .passwordController = u"weak"_qs,
            .confirmPasswordController = u"weak"_qs,
            .resetPasswordCodeController
            = u"12a45"_qs } << "Verification code must contain only digits";
        // Without a code, the password's length rule is reported before its mismatch with the
        // confirmation.
        QTest::newRow("weak password before mismatch") << F { .passwordController = u"weak"_qs,
            .confirmPasswordController = u"other"_qs } << "Password must be at least 8 characters";
    }
    void signUpValidateAllFields()
    {
        QFETCH(Validator::Fields, fields);
        QFETCH(QString, message);
        QCOMPARE(Validator::signUpValidateAllFields(fields), message);
    }
};

// Registers the class under the name ValidatorTest, so -class ValidatorTest runs it alone.
QUILLET_TEST(ValidatorTest)
#include "ValidatorTest.moc"

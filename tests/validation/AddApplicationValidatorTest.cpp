/*
 * Data-driven QtTest cases for AddApplicationValidator, the rules for application, card and
 * profile fields. Each _data slot fills a table of input rows, and the slot of the same name
 * fetches each row with QFETCH and compares the returned message with the expected one; an empty
 * expected message means the input is accepted. Many rows exist to fix which message wins when an
 * input breaks several rules, both for single fields and for whole forms passed as a Fields
 * struct. The class registers itself through QUILLET_TEST, so the shared test main can run it by
 * name.
 */
#include "validation/AddApplicationValidator.h"

#include "TestRegistry.h"

#include <QTest>

// Lets a Fields value be stored in a QTest data column and read back by QFETCH in
// addApplicationAllFields.
Q_DECLARE_METATYPE(AddApplicationValidator::Fields)

class AddApplicationValidatorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void validateAppUrl_data()
    {
        // QCOMPARE compares the whole string, so the trailing space belongs to the message that
        // every failing row expects.
        const QString message = QStringLiteral("URL must start with \"https://\" ");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("https") << "https://play.example.com/app?id=1"
                               << "";
        // A bare scheme with nothing after it is accepted, so only the prefix is expected to be
        // checked; the next rows show that the prefix is case-sensitive and that leading space is
        // not trimmed away.
        QTest::newRow("scheme only") << "https://"
                                     << "";
        QTest::newRow("plain http") << "http://example.com" << message;
        QTest::newRow("capital scheme") << "HTTPS://example.com" << message;
        QTest::newRow("leading space") << " https://example.com" << message;
        QTest::newRow("empty") << "" << message;
    }
    void validateAppUrl()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QCOMPARE(AddApplicationValidator::validateAppUrl(text), message);
    }

    void validateAddApp_data()
    {
        const QString onlyEnglish = QStringLiteral(
            "can only contain English letters, numbers, spaces, underscores, and hyphens");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Blank text, even a run of spaces, gets 'cannot be empty', while padding around real text
        // is dropped before the length check: '  ab  ' counts as two characters and fails, and
        // '\tabc\n' counts as three and passes.
        QTest::newRow("empty") << ""
                               << "cannot be empty";
        QTest::newRow("only spaces") << "   "
                                     << "cannot be empty";
        QTest::newRow("two letters padded") << "  ab  "
                                            << "must be more than 2 characters";
        QTest::newRow("three letters padded") << "\tabc\n"
                                              << "";
        QTest::newRow("spaces, underscore, hyphen") << "My App_2-Pro"
                                                    << "";
        // Whitespace inside the name is not dropped; only spaces, underscores and hyphens may sit
        // between letters and digits, so an inner tab fails the character rule just as '!' does.
        QTest::newRow("punctuation") << "app!" << onlyEnglish;
        QTest::newRow("inner tab") << "my\tapp" << onlyEnglish;
        QTest::newRow("persian") << u"برنامه"_qs << onlyEnglish;
    }
    void validateAddApp()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QCOMPARE(AddApplicationValidator::validateAddApp(text), message);
    }

    void validateFullName_data()
    {
        const QString message = QStringLiteral("Full name can only contain letters and spaces");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Letters from any script pass, including one outside the Basic Multilingual Plane that a
        // QString holds as two UTF-16 units; a lone surrogate half, digits of any script, a hyphen
        // and empty text all get the same message.
        QTest::newRow("persian with space") << u"علی رضایی"_qs << "";
        QTest::newRow("mixed scripts") << u"Ali رضایی"_qs << "";
        QTest::newRow("accented latin") << u"José Núñez"_qs << "";
        QTest::newRow("letter outside the BMP") << u"Ali 𝐀"_qs << "";
        QTest::newRow("persian with digit") << u"علی ۲"_qs << message;
        QTest::newRow("ascii digit") << "Ali 2" << message;
        QTest::newRow("hyphen") << "Ali-Reza" << message;
        QTest::newRow("empty") << "" << message;
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << message;
    }
    void validateFullName()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QCOMPARE(AddApplicationValidator::validateFullName(text), message);
    }

    void validateTelegramIdAndCardNumber_data()
    {
        const QString telegram = QStringLiteral("Telegram ID must start with \"@\"");
        const QString card = QStringLiteral("Card number must be exactly 16 digits");
        QTest::addColumn<bool>("isTelegram");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // A lone '@' passes, so only the first character is expected to be checked, and empty text
        // fails that prefix rule rather than getting a separate empty message.
        QTest::newRow("telegram ok") << true << "@jodoe"
                                     << "";
        QTest::newRow("telegram at only") << true << "@"
                                          << "";
        QTest::newRow("telegram missing at") << true << "jodoe" << telegram;
        QTest::newRow("telegram empty") << true << "" << telegram;
        // Only exactly sixteen ASCII digits pass: 15 or 17 digits, grouping spaces, Persian digits
        // or a trailing newline each fail, the last showing that the whole text must match.
        QTest::newRow("card ok") << false << "6037991234567890"
                                 << "";
        QTest::newRow("card fifteen") << false << "603799123456789" << card;
        QTest::newRow("card seventeen") << false << "60379912345678901" << card;
        QTest::newRow("card grouped") << false << "6037 9912 3456 7890" << card;
        QTest::newRow("card persian digits") << false << u"۶۰۳۷۹۹۱۲۳۴۵۶۷۸۹۰"_qs << card;
        QTest::newRow("card trailing newline") << false << "6037991234567890\n" << card;
    }
    void validateTelegramIdAndCardNumber()
    {
        // The isTelegram column lets one table drive two validators, choosing which one QCOMPARE
        // calls for each row.
        QFETCH(bool, isTelegram);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QCOMPARE(isTelegram ? AddApplicationValidator::validateTelegramId(text)
                            : AddApplicationValidator::validateCardNumber(text),
            message);
    }

    // Card name and description share one pattern and one length limit; only the field name
    // differs.
    void cardNameAndDescription_data()
    {
        QTest::addColumn<QString>("text");
        // The expected message is built from this tag inside cardNameAndDescription, once for each
        // field name, so every row checks both validators against the same text.
        QTest::addColumn<QString>("problem"); // "", "length" or "characters"
        // 200 characters pass and 201 fail on length; the 201 punctuation marks also break the
        // character rule yet still get the length message, so length is expected to be checked
        // first.
        QTest::newRow("200 persian letters") << QString(200, QChar(0x0628)) << "";
        QTest::newRow("201 persian letters") << QString(201, QChar(0x0628)) << "length";
        QTest::newRow("201 punctuation marks") << QString(201, QLatin1Char('!')) << "length";
        // Persian and English letters, digits of both scripts, a newline and a no-break space
        // pass, while punctuation, emoji and Cyrillic fail, so only two scripts count here, unlike
        // validateFullName.
        QTest::newRow("mixed scripts and digits") << u"Ali علی 123 ۱۲۳"_qs << "";
        QTest::newRow("persian with newline") << u"برنامه\nخوب"_qs << "";
        QTest::newRow("no-break space") << u"علی\u00A0رضا"_qs << "";
        QTest::newRow("punctuation") << "Great app!"
                                     << "characters";
        QTest::newRow("emoji") << u"app 😀"_qs << "characters";
        QTest::newRow("cyrillic") << u"Привет"_qs << "characters";
        // Empty text fails the character rule itself; a 'required' message for these fields comes
        // only from addApplicationAllFields.
        QTest::newRow("empty") << ""
                               << "characters";
    }
    void cardNameAndDescription()
    {
        QFETCH(QString, text);
        QFETCH(QString, problem);
        // Maps the row's problem tag and a field name to the full expected message; an empty tag
        // gives a null QString, which QCOMPARE treats as equal to a returned empty string.
        const auto expected = [&](const QString &field) -> QString {
            if (problem == QLatin1String("length"))
                return field + QStringLiteral(" must be under 200 characters");
            if (problem == QLatin1String("characters"))
                return field
                    + QStringLiteral(
                        " can only contain Persian, English letters, numbers, and spaces");
            return QString();
        };
        QCOMPARE(
            AddApplicationValidator::validateCardName(text), expected(QStringLiteral("card Name")));
        QCOMPARE(AddApplicationValidator::validateDescription(text),
            expected(QStringLiteral("Description")));
    }

    // Designated initializers set only the named members; the rows show that a member left out is
    // skipped, while one set to an empty string counts as given and can be reported as required.
    // The members that are set choose the checks: name, URL and description; URL alone; card name
    // and number; full name, phone and Telegram ID; or a name alone.
    void addApplicationAllFields_data()
    {
        using F = AddApplicationValidator::Fields;
        const QString url = QStringLiteral("https://example.com/app");
        QTest::addColumn<AddApplicationValidator::Fields>("fields");
        QTest::addColumn<QString>("message");
        QTest::newRow("no fields") << F {} << "";
        // An empty description is accepted, even though an empty name or URL is reported as
        // required.
        QTest::newRow("new app without description") << F { .addApplicationNameController
            = u"My App"_qs,
            .appUrlController = url,
            .descriptionController = u""_qs } << "";
        // The name is trimmed here as in validateAddApp, so '  ab  ' fails as two characters and
        // not as six.
        QTest::newRow("name trimmed before counting")
            << F { .addApplicationNameController = u"  ab  "_qs, .appUrlController = url }
            << "must be more than 2 characters";
        QTest::newRow("name of spaces") << F { .addApplicationNameController = u"   "_qs,
            .appUrlController = url } << "cannot be empty";
        QTest::newRow("plain http") << F { .addApplicationNameController = u"My App"_qs,
            .appUrlController = u"http://example.com"_qs }
                                    << "URL must start with \"https://\" ";
        // With both the name and the URL empty, the name's required message is the one returned.
        QTest::newRow("empty name and url") << F { .addApplicationNameController = u""_qs,
            .appUrlController = u""_qs } << "Application Name is required.";
        QTest::newRow("empty url")
            << F { .addApplicationNameController = u"My App"_qs, .appUrlController = u""_qs }
            << "Application Url is required.";
        // The description is checked with the presence pass, before the name's format.
        QTest::newRow("bad description before bad name")
            << F { .addApplicationNameController = u"x"_qs,
                   .appUrlController = url,
                   .descriptionController = u"Great app!"_qs }
            << "Description can only contain Persian, English letters, numbers, and spaces";
        QTest::newRow("persian description") << F { .addApplicationNameController = u"My App"_qs,
            .appUrlController = url,
            .descriptionController = u"برنامه خوب"_qs }
                                             << "";
        // A URL given without any name is still checked for its https prefix.
        QTest::newRow("proof url only")
            << F { .appUrlController = u"ftp://blog"_qs } << "URL must start with \"https://\" ";
        // Card fields are checked for presence name first, then number, and after that the name's
        // format before the number's: a badly formed name with a three-digit number gets the
        // name's message.
        QTest::newRow("wallet both empty")
            << F { .cardNameController = u""_qs, .cardNumberController = u""_qs }
            << "CardName is required.";
        QTest::newRow("wallet empty number") << F { .cardNameController = u"Ali!"_qs,
            .cardNumberController = u""_qs } << "CardNumber is required.";
        QTest::newRow("wallet name before number")
            << F { .cardNameController = u"Ali!"_qs, .cardNumberController = u"123"_qs }
            << "card Name can only contain Persian, English letters, numbers, and spaces";
        QTest::newRow("wallet ok") << F { .cardNameController = u"علی رضایی"_qs,
            .cardNumberController = u"6037991234567890"_qs }
                                   << "";
        // Presence runs phone, then Telegram ID, then full name: the rows with an empty full name
        // report the phone or the Telegram ID instead. Formats follow the same order, so a
        // ten-digit phone beats a bad Telegram ID and a digit in the name.
        QTest::newRow("profile empty phone and name") << F { .fullNameController = u""_qs,
            .phoneNumberController = u""_qs,
            .telegramIdController = u"@x"_qs } << "PhoneNumber is required.";
        QTest::newRow("profile telegram before full name") << F { .fullNameController = u""_qs,
            .phoneNumberController = u"0912"_qs,
            .telegramIdController = u""_qs } << "Telegram ID is required.";
        QTest::newRow("profile phone format first") << F { .fullNameController = u"Ali2"_qs,
            .phoneNumberController = u"0912345678"_qs,
            .telegramIdController = u"x"_qs } << "Phone number must be exactly 11 digits";
        QTest::newRow("profile telegram format before name") << F { .fullNameController
            = u"Ali2"_qs,
            .phoneNumberController = u"09123456789"_qs,
            .telegramIdController = u"x"_qs } << "Telegram ID must start with \"@\"";
        QTest::newRow("profile ok") << F { .fullNameController = u"علی رضایی"_qs,
            .phoneNumberController = u"09123456789"_qs,
            .telegramIdController = u"@ali"_qs }
                                    << "";
        // A name given on its own, hyphen and digit included, is accepted with no URL required.
        QTest::newRow("ad unit name") << F { .addApplicationNameController = u"banner-1"_qs } << "";
    }
    void addApplicationAllFields()
    {
        QFETCH(AddApplicationValidator::Fields, fields);
        QFETCH(QString, message);
        QCOMPARE(AddApplicationValidator::addApplicationAllFields(fields), message);
    }
};

// Registers the class at static initialization under the name AddApplicationValidatorTest, which
// is the name that -class selects.
QUILLET_TEST(AddApplicationValidatorTest)
#include "AddApplicationValidatorTest.moc"
